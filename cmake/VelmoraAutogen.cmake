# velmora_refresh_autogen(<target> <sources...>): when the globbed set of sources of a target
# changes, make its next build run moc over all headers again. An incremental build otherwise
# misses the moc output of headers that were added since the last configure.
function(velmora_refresh_autogen target)
    string(SHA1 hash "${ARGN}")
    if(NOT hash STREQUAL "${VELMORA_SOURCES_HASH_${target}}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
        set(VELMORA_SOURCES_HASH_${target} "${hash}" CACHE INTERNAL "")
    endif()
endfunction()
