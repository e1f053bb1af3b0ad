# Cross build for 64-bit Windows with MinGW-w64 on Debian (g++-mingw-w64-x86-64-posix).
# The -posix compilers give std::thread and std::mutex; the executables link their
# runtime statically (below), so they need no DLL of ours.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
set(CMAKE_OBJDUMP ${_triple}-objdump CACHE FILEPATH "objdump for Windows executables")

# Every executable carries its C++ runtime and the threads library, so it runs from any
# folder (Jw_cad's, a test's scratch folder) and imports only Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_FIND_ROOT_PATH /usr/${_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest runs the test programs through Wine, by a script that starts a program once
# more when Wine gave up before running it (see the script). A build without tests
# (the zip alone) needs no Wine.
find_program(VESK_WINE NAMES wine wine64)
if(VESK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
endif()
