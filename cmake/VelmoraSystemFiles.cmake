# Files the build reads from Debian packages. Each one is looked up in scripts/system-files.csv,
# so that a missing file is reported with the package that provides it:
#   velmora_require_system_file(<path> [RESULT_VARIABLE <var>])
# fails configuring when the file is missing (naming its package) or when no row of the table
# covers it, and records "<path>;<package>" in <build>/system-files-read.txt for the tests.
#
# Script mode, for tests of the messages:
#   cmake -DVELMORA_SYSTEM_FILES_TABLE=<table> -DVELMORA_CHECK_FILE=<path> -P VelmoraSystemFiles.cmake

if(NOT DEFINED VELMORA_SYSTEM_FILES_TABLE)
    set(VELMORA_SYSTEM_FILES_TABLE ${CMAKE_CURRENT_LIST_DIR}/../scripts/system-files.csv)
endif()

function(velmora_system_file_package path out)
    file(STRINGS ${VELMORA_SYSTEM_FILES_TABLE} rows)
    set(best "")
    set(best_length 0)
    foreach(row IN LISTS rows)
        if(row MATCHES "^#" OR row STREQUAL "")
            continue()
        endif()
        if(NOT row MATCHES "^([^;]+);([^;]+)$")
            message(FATAL_ERROR "${VELMORA_SYSTEM_FILES_TABLE}: bad row \"${row}\"")
        endif()
        set(prefix ${CMAKE_MATCH_1})
        set(package ${CMAKE_MATCH_2})
        string(LENGTH "${prefix}" length)
        string(SUBSTRING "${path}" 0 ${length} head)
        set(covers FALSE)
        if(prefix STREQUAL path)
            set(covers TRUE)
        elseif(head STREQUAL prefix AND (prefix MATCHES "/$" OR prefix MATCHES "\\.$"))
            set(covers TRUE)
        endif()
        if(covers AND length GREATER best_length)
            set(best ${package})
            set(best_length ${length})
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

function(velmora_require_system_file path)
    velmora_system_file_package("${path}" package)
    if(package STREQUAL "")
        message(FATAL_ERROR "The build reads ${path}, which no row of scripts/system-files.csv covers: "
            "add the Debian package that provides it there and to scripts/install-deps")
    endif()
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "${path} is missing: it belongs to the Debian package ${package} "
            "(scripts/install-deps installs it)")
    endif()
    if(NOT CMAKE_SCRIPT_MODE_FILE)
        set_property(GLOBAL APPEND PROPERTY VELMORA_SYSTEM_FILES_READ "${path}|${package}")
    endif()
endfunction()

# Writes the record of the files read, once configuring is done (called at the end of the top
# CMakeLists).
function(velmora_write_system_files_record)
    get_property(read GLOBAL PROPERTY VELMORA_SYSTEM_FILES_READ)
    list(REMOVE_DUPLICATES read)
    string(REPLACE ";" "\n" text "${read}")
    string(REPLACE "|" ";" text "${text}")
    file(WRITE ${CMAKE_BINARY_DIR}/system-files-read.txt "${text}\n")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED VELMORA_CHECK_FILE)
    velmora_require_system_file("${VELMORA_CHECK_FILE}")
    message(STATUS "${VELMORA_CHECK_FILE}: present")
endif()
