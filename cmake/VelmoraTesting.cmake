# velmora_add_test(<name> SOURCES <files...> [LABELS <labels...>] [LIBRARIES <libs...>]
#                  [ENVIRONMENT <VAR=value...>] [TIMEOUT <seconds>] [ARGS <args...>])
#
# Builds one Qt Test executable that links the application library and the test
# support library, and registers it with ctest behind the isolating launcher. The
# label defaults to the test's area: the first folder below tests/.
set(VELMORA_TEST_LAUNCHER ${CMAKE_SOURCE_DIR}/tests/support/isolated-run)

function(velmora_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LABELS;LIBRARIES;ENVIRONMENT;ARGS" ${ARGN})
    if(NOT T_SOURCES)
        message(FATAL_ERROR "velmora_add_test(${name}): SOURCES missing")
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/.*" "" area "${rel}")
    if(NOT T_LABELS)
        set(T_LABELS ${area})
    endif()
    if(NOT TARGET ${name})
        add_executable(${name} ${T_SOURCES})
        target_link_libraries(${name} PRIVATE velmora_test_support velmora_lib Qt6::Test ${T_LIBRARIES})
        velmora_enable_warnings(${name})
    endif()
    velmora_register_test(${name} ${name} LABELS ${T_LABELS} ENVIRONMENT ${T_ENVIRONMENT}
        TIMEOUT ${T_TIMEOUT} ARGS ${T_ARGS})
endfunction()

# velmora_register_test(<test name> <executable target> ...): one more ctest entry for an
# executable that already exists (for example a second, parallel run of the same test).
function(velmora_register_test testname target)
    cmake_parse_arguments(T "" "TIMEOUT" "LABELS;ENVIRONMENT;ARGS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    add_test(NAME ${testname} COMMAND ${VELMORA_TEST_LAUNCHER} $<TARGET_FILE:${target}> ${T_ARGS})
    set_tests_properties(${testname} PROPERTIES
        LABELS "${T_LABELS}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMORA_BUILD_DIR=${CMAKE_BINARY_DIR};VELMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR};${T_ENVIRONMENT}")
endfunction()
