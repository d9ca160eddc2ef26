# Warnings for our own targets (not for generated or third-party code).
function(velmora_enable_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
