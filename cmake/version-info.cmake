# Run at every build (cmake -P): the version of what is being built, from the project's
# version and the state of the git checkout.
#   -DSOURCE_DIR=<checkout> -DVERSION=<project version> -DOUT_DIR=<folder>
# Writes OUT_DIR/vesk_version.h (for vesk.rc) and OUT_DIR/vesk_version.cmake (for the
# package script), each only when its text changes, so a build with nothing new
# recompiles nothing. A tree with local changes (tracked or untracked, not ignored) is
# VERSION-dirty: its zip must not pass for the commit's. The time of the last commit
# is the SOURCE_DATE_EPOCH of the build: every time stamp in the zip is that time.
# Outside a git checkout the version stays VERSION and the time is SOURCE_DATE_EPOCH
# from the environment, else 1980-01-01 (the earliest time a zip entry can hold).
cmake_minimum_required(VERSION 3.25)
set(_full ${VERSION})
set(_commit unknown)
set(_epoch 315532800)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(_epoch $ENV{SOURCE_DATE_EPOCH})
endif()
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} log -1 "--format=%H %ct"
    OUTPUT_VARIABLE _head RESULT_VARIABLE _head_failed OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  if(NOT _head_failed AND _head MATCHES "^([0-9a-f]+) ([0-9]+)$")
    set(_commit ${CMAKE_MATCH_1})
    set(_epoch ${CMAKE_MATCH_2})
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain
      OUTPUT_VARIABLE _changes RESULT_VARIABLE _status_failed ERROR_QUIET)
    if(_status_failed OR NOT _changes STREQUAL "")
      set(_full ${VERSION}-dirty)
    endif()
  endif()
endif()

file(CONFIGURE OUTPUT ${OUT_DIR}/vesk_version.h @ONLY CONTENT [=[
// Written by cmake/version-info.cmake at every build; do not edit.
#define VESK_VERSION_TEXT "@_full@"
]=])
file(CONFIGURE OUTPUT ${OUT_DIR}/vesk_version.cmake @ONLY CONTENT [=[
# Written by cmake/version-info.cmake at every build; do not edit.
set(VESK_FULL_VERSION @_full@)
set(VESK_COMMIT @_commit@)
set(VESK_SOURCE_DATE_EPOCH @_epoch@)
]=])
