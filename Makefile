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

# The fuzz tree's own build (an external project) takes its parallel level from the environment.
build: configure
	CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: build
	$(BUILD_DIR)/velmora

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel $(JOBS) --timeout 600

bench: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS) --target bench

# Builds the benchmarks without running them.
bench-build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS) --target bench_build

# Runs every fuzz target of fuzz/targets (or those of FUZZ_TARGETS) for FUZZ_SECONDS each, one
# after the other, keeping the corpora they grow in $(BUILD_DIR)/fuzz/corpus/<target>.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?=
fuzz: build
	fuzz/run-all $(BUILD_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD_DIR)
