# The fuzz targets live in fuzz/, a build tree of their own compiled with clang and libFuzzer (the
# main build stays on GCC). The tree is built with every build, after everything else (it compiles
# the application library a second time, with the sanitizers, and runs its own parallel build).
# `make test` runs each target of fuzz/targets for a short time over its committed seed corpus and
# replays that corpus once (label "fuzz").
find_program(VELMORA_CLANGXX NAMES clang++-14 clang++)
if(NOT VELMORA_CLANGXX)
    message(WARNING "clang++ not found: the fuzz targets are not built (scripts/install-deps installs it)")
    return()
endif()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/targets)
file(STRINGS ${CMAKE_SOURCE_DIR}/fuzz/targets VELMORA_FUZZ_TARGET_LINES REGEX "^[a-z]")

# Every target of the build that `all` builds, so that the fuzz tree's build starts after them.
function(velmora_collect_buildsystem_targets directory result)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(excluded DIRECTORY ${directory} PROPERTY EXCLUDE_FROM_ALL)
    set(kept)
    if(NOT excluded)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            get_target_property(target_excluded ${target} EXCLUDE_FROM_ALL)
            if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$" AND NOT target_excluded)
                list(APPEND kept ${target})
            endif()
        endforeach()
    endif()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        velmora_collect_buildsystem_targets(${subdirectory} below)
        list(APPEND kept ${below})
    endforeach()
    set(${result} ${kept} PARENT_SCOPE)
endfunction()
velmora_collect_buildsystem_targets(${CMAKE_SOURCE_DIR} VELMORA_FUZZ_AFTER)

include(ExternalProject)
set(VELMORA_FUZZ_BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz)
set(VELMORA_FUZZ_BYPRODUCTS)
foreach(line IN LISTS VELMORA_FUZZ_TARGET_LINES)
    string(REGEX MATCH "^[a-z_]+" name "${line}")
    list(APPEND VELMORA_FUZZ_BYPRODUCTS ${VELMORA_FUZZ_BINARY_DIR}/fuzz_${name})
endforeach()
ExternalProject_Add(velmora_fuzz
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/fuzz
    BINARY_DIR ${VELMORA_FUZZ_BINARY_DIR}
    CMAKE_ARGS
        -DCMAKE_CXX_COMPILER=${VELMORA_CLANGXX}
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
        -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM}
        -DVELMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR}/src
        -DVELMORA_VERSION=${PROJECT_VERSION}
        -DVELMORA_MAIN_BINARY_DIR=${CMAKE_BINARY_DIR}
    DEPENDS ${VELMORA_FUZZ_AFTER}
    BUILD_ALWAYS TRUE
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${VELMORA_FUZZ_BYPRODUCTS})

# Per target: a short run that grows a temporary corpus from the seeds, and one replay of the
# committed corpus (the regression inputs of earlier findings among the seeds).
foreach(line IN LISTS VELMORA_FUZZ_TARGET_LINES)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(GET fields 0 name)
    list(GET fields 1 corpus)
    list(GET fields 2 seconds)
    list(GET fields 3 max_len)
    set(fuzzer ${VELMORA_FUZZ_BINARY_DIR}/fuzz_${name})
    set(seeds ${CMAKE_SOURCE_DIR}/fuzz/corpus/${corpus})
    add_test(NAME fuzz_${name}
        COMMAND ${VELMORA_TEST_LAUNCHER} ${CMAKE_SOURCE_DIR}/fuzz/run-fuzz ${fuzzer} ${seeds} ${seconds} -
            ${VELMORA_FUZZ_BINARY_DIR}/artifacts/${name} ${max_len})
    add_test(NAME fuzz_${name}_corpus
        COMMAND ${VELMORA_TEST_LAUNCHER} ${CMAKE_SOURCE_DIR}/fuzz/run-fuzz ${fuzzer} ${seeds} replay -
            ${VELMORA_FUZZ_BINARY_DIR}/artifacts/${name} ${max_len})
    set_tests_properties(fuzz_${name} fuzz_${name}_corpus PROPERTIES LABELS fuzz TIMEOUT 120)
endforeach()
