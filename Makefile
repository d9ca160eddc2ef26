# Entry points: `make run` and `make test` do all set-up on a fresh machine.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench bench-build fuzz clean

all: build

deps:
	scripts/install-deps

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: build
	$(BUILD_DIR)/velmora

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel $(JOBS) --timeout 600

bench: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS) --target bench

# Builds the benchmarks without running them.
bench-build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS) --target bench_build

# Runs the fuzz targets longer than the test suite does, keeping the corpus they grow.
FUZZ_SECONDS ?= 600
fuzz: build
	fuzz/run-fuzz $(BUILD_DIR)/fuzz/fuzz_exif fuzz/corpus/exif $(FUZZ_SECONDS) $(BUILD_DIR)/fuzz/corpus $(BUILD_DIR)/fuzz/artifacts

clean:
	rm -rf $(BUILD_DIR)
