# Preprocesses a file of one include line for each header, with the include
# folders a library compiles with (INCLUDES): every header of ALLOWED must be
# found and every one of FORBIDDEN must not, so that a forbidden include
# fails to build because the header is out of reach, not because the probe
# itself is broken. Run with cmake -P.
foreach(variable COMPILER INCLUDES FORBIDDEN WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "IncludeProbe: ${variable} not given")
  endif()
endforeach()

set(flags -std=c++20 -fPIC -E -x c++)
foreach(folder IN LISTS INCLUDES)
  list(APPEND flags -I${folder})
endforeach()
file(MAKE_DIRECTORY ${WORK})

# Sets <found> to whether the header is found (the file preprocesses).
function(probe header found)
  string(MAKE_C_IDENTIFIER ${header} stem)
  set(source ${WORK}/${stem}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} ${flags} ${source} -o ${WORK}/${stem}.i
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(result EQUAL 0)
    set(${found} TRUE PARENT_SCOPE)
  elseif(errors MATCHES "${header}: No such file or directory|'${header}' file not found")
    set(${found} FALSE PARENT_SCOPE)
  else()
    message(FATAL_ERROR "\"${header}\" fails for another reason than being out of reach:\n${errors}")
  endif()
endfunction()

set(faults 0)
foreach(header IN LISTS ALLOWED)
  probe(${header} found)
  if(NOT found)
    message(SEND_ERROR "\"${header}\" should be in reach but is not")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
foreach(header IN LISTS FORBIDDEN)
  probe(${header} found)
  if(found)
    message(SEND_ERROR "\"${header}\" points up the layers but compiles")
    math(EXPR faults "${faults} + 1")
  else()
    message(STATUS "\"${header}\" out of reach, as it should be")
  endif()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include probes went wrong")
endif()
