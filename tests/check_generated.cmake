# Fails unless a generator still writes the committed file byte for byte.
#   cmake -DPYTHON=... -DGENERATOR=script.py -DCOMMITTED=file -DOUT=scratch -P check_generated.cmake
# Without PYTHON, GENERATOR is a program of its own.
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${COMMITTED}
                RESULT_VARIABLE differ)
file(REMOVE ${OUT})
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is not what ${GENERATOR} writes: run it and commit the file")
endif()
