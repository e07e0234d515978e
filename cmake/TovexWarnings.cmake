# Warning flags shared by every target of the project.
function(tovex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
  if(TOVEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
