# cmake -DOUTPUT=FILE [-DPROGRAM=PROGRAM -DARGUMENT=ARGUMENT | -DINPUT=FILE] [-DGZIP=gzip] -P write_output.cmake
# Writes what PROGRAM prints with ARGUMENT (or the file INPUT) to OUTPUT, compressed with
# GZIP when given; OUTPUT is replaced only once complete.
if(DEFINED INPUT)
  set(source_command ${CMAKE_COMMAND} -E cat "${INPUT}")
else()
  set(source_command "${PROGRAM}" ${ARGUMENT})
endif()
# -n leaves the name and time out of the header, so that the same text gives the same bytes.
set(pipe)
if(DEFINED GZIP)
  set(pipe COMMAND "${GZIP}" -9 -n)
endif()
execute_process(COMMAND ${source_command} ${pipe}
  OUTPUT_FILE "${OUTPUT}.part"
  RESULTS_VARIABLE results)
foreach(result IN LISTS results)
  if(NOT result EQUAL 0)
    file(REMOVE "${OUTPUT}.part")
    message(FATAL_ERROR "Making ${OUTPUT} failed: ${results}")
  endif()
endforeach()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
