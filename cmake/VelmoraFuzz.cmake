# The fuzz targets live in fuzz/, a build tree of their own compiled with clang and
# libFuzzer (the main build stays on GCC). The tree is built with every build; `make test`
# runs each target for a short time over its committed seed corpus (label "fuzz").
find_program(VELMORA_CLANGXX NAMES clang++-14 clang++)
if(NOT VELMORA_CLANGXX)
    message(WARNING "clang++ not found: the fuzz targets are not built (scripts/install-deps installs it)")
    return()
endif()

include(ExternalProject)
set(VELMORA_FUZZ_BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz)
ExternalProject_Add(velmora_fuzz
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/fuzz
    BINARY_DIR ${VELMORA_FUZZ_BINARY_DIR}
    CMAKE_ARGS
        -DCMAKE_CXX_COMPILER=${VELMORA_CLANGXX}
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
        -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM}
        -DVELMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR}/src
    BUILD_ALWAYS TRUE
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${VELMORA_FUZZ_BINARY_DIR}/fuzz_exif)

add_test(NAME fuzz_exif
    COMMAND ${VELMORA_TEST_LAUNCHER} ${CMAKE_SOURCE_DIR}/fuzz/run-fuzz ${VELMORA_FUZZ_BINARY_DIR}/fuzz_exif
        ${CMAKE_SOURCE_DIR}/fuzz/corpus/exif 20 - ${VELMORA_FUZZ_BINARY_DIR}/artifacts)
set_tests_properties(fuzz_exif PROPERTIES LABELS fuzz TIMEOUT 120)
