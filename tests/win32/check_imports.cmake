# Fails when EXE imports a DLL that Windows does not bring: the C++ runtime, libgcc and
# the threads library must be linked in, or the program fails to start in Jw_cad's
# folder. Run as: cmake -DOBJDUMP=<objdump> -DEXE=<vesk.exe> -P check_imports.cmake
cmake_minimum_required(VERSION 3.25)  # IN_LIST

set(_windows_dlls kernel32.dll user32.dll gdi32.dll comctl32.dll imm32.dll msvcrt.dll
    advapi32.dll shell32.dll comdlg32.dll)

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE _dump RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed (${_status})")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" _lines "${_dump}")
if(NOT _lines)
  message(FATAL_ERROR "${EXE}: no import table found")
endif()
set(_foreign "")
foreach(_line IN LISTS _lines)
  string(REGEX REPLACE "^DLL Name: *" "" _dll "${_line}")
  string(STRIP "${_dll}" _dll)
  string(TOLOWER "${_dll}" _name)
  message(STATUS "imports ${_dll}")
  if(NOT _name IN_LIST _windows_dlls)
    list(APPEND _foreign "${_dll}")
  endif()
endforeach()
if(_foreign)
  message(FATAL_ERROR "${EXE} imports DLLs that Windows does not have: ${_foreign}")
endif()
