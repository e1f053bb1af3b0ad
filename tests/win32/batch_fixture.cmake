# The Windows build's batch mode on one fixture of tests/e2e/fixtures, under Wine: the
# same files byte for byte, the same exit status and standard error as on Linux
# (tests/e2e/fixtures/README.md). The folder's name has a space and Japanese in it.
#   cmake -DEMULATOR=<wine> -DEXE=<vesk.exe> -DFIXTURE=<fixture folder>
#         -DWORK=<scratch folder> -P batch_fixture.cmake
cmake_minimum_required(VERSION 3.25)
set(ENV{WINEDEBUG} -all)  # Wine's own notes would land in the standard error compared

file(REMOVE_RECURSE "${WORK}")
set(_folder "${WORK}/作業 フォルダ")
file(MAKE_DIRECTORY "${_folder}")
file(GLOB _inputs LIST_DIRECTORIES false "${FIXTURE}/*")
file(COPY ${_inputs} DESTINATION "${_folder}")

execute_process(COMMAND ${EMULATOR} ${EXE} --batch "${_folder}"
  RESULT_VARIABLE _status OUTPUT_VARIABLE _out ERROR_VARIABLE _err)

set(_faults "")
file(READ "${FIXTURE}/expected/status" _want_status)
string(STRIP "${_want_status}" _want_status)
if(NOT "${_status}" STREQUAL "${_want_status}")
  string(APPEND _faults "exit status ${_status}, expected ${_want_status}\n")
endif()
file(READ "${FIXTURE}/expected/stderr" _want_err)
if(NOT "${_err}" STREQUAL "${_want_err}")
  string(APPEND _faults "standard error:\n${_err}expected:\n${_want_err}")
endif()
if(NOT "${_out}" STREQUAL "")
  string(APPEND _faults "standard output not empty:\n${_out}")
endif()

# Exactly the expected files, each byte for byte; nothing else (no temporary file).
file(GLOB _wanted LIST_DIRECTORIES false RELATIVE "${FIXTURE}/expected" "${FIXTURE}/expected/*")
list(REMOVE_ITEM _wanted status stderr)
file(GLOB _found LIST_DIRECTORIES false RELATIVE "${_folder}" "${_folder}/*")
list(SORT _wanted)
list(SORT _found)
if(NOT "${_found}" STREQUAL "${_wanted}")
  string(APPEND _faults "files ${_found}, expected ${_wanted}\n")
endif()
foreach(_name IN LISTS _wanted)
  if(EXISTS "${_folder}/${_name}")
    file(SHA256 "${_folder}/${_name}" _got)
    file(SHA256 "${FIXTURE}/expected/${_name}" _want)
    if(NOT _got STREQUAL _want)
      string(APPEND _faults "${_name} differs from ${FIXTURE}/expected/${_name}\n")
    endif()
  endif()
endforeach()

if(_faults)
  message(FATAL_ERROR "vesk.exe --batch on ${FIXTURE}:\n${_faults}")
endif()
