# The package target's work (cmake -P; packaging/CMakeLists.txt passes the arguments):
# the zip for Jw_cad users and its SHA256SUMS, in OUT_DIR.
#
# The same commit gives the same bytes wherever and whenever it is built: the entries
# go in a fixed order, each with the last commit's time (SOURCE_DATE_EPOCH, written as
# UTC), the same permissions and no owner or extra time fields (zip -X); vesk.exe
# itself carries no time stamp or path (CMakeLists.txt). A tree with local changes gets
# a "-dirty" version and is said not to be reproducible. Nothing is left half written:
# the zip and the sums are made under temporary names and renamed when complete, and a
# failure before that removes them and names the cause.
cmake_minimum_required(VERSION 3.25)

function(fail what)
  file(REMOVE ${_zip_part} ${_sums_part})
  message(FATAL_ERROR "package: ${what}; no zip was written.")
endfunction()

include(${VERSION_FILE})
set(_name vesk-${VESK_FULL_VERSION}-windows.zip)
set(_zip ${OUT_DIR}/${_name})
set(_zip_part ${OUT_DIR}/${_name}.part)
set(_sums_part ${OUT_DIR}/SHA256SUMS.part)

if(NOT ZIP OR NOT EXISTS "${ZIP}")
  fail("the zip program is missing (Debian: apt-get install zip; MSYS2: pacman -S zip)")
endif()
find_program(_touch touch)
if(NOT _touch)
  fail("the touch program is missing (coreutils)")
endif()
# An unwritable build folder: said here, before anything is made.
execute_process(COMMAND ${CMAKE_COMMAND} -E touch ${_sums_part}
  RESULT_VARIABLE _unwritable OUTPUT_QUIET ERROR_QUIET)
if(_unwritable)
  fail("cannot write into the build folder ${OUT_DIR}")
endif()

# The files of the zip, in the order it holds them.
set(_texts vesk.bat vesk-repeat.bat vesk-chain.bat vesk-chain-repeat.bat readme-ja.txt)
set(_entries vesk/vesk.exe)
foreach(_text IN LISTS _texts)
  list(APPEND _entries vesk/${_text})
endforeach()
list(APPEND _entries vesk/LICENSE.txt)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/vesk)
file(COPY_FILE ${EXE} ${STAGE}/vesk/vesk.exe RESULT _copy_failed)
if(_copy_failed)
  fail("cannot copy ${EXE} into ${STAGE}: ${_copy_failed}")
endif()
# The build keeps its debugging information; users get the program without it. strip
# writes the program anew with a link time stamp: SOURCE_DATE_EPOCH makes it the
# commit's time.
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VESK_SOURCE_DATE_EPOCH}
  ${STRIP} --strip-all ${STAGE}/vesk/vesk.exe RESULT_VARIABLE _failed)
if(_failed)
  fail("strip failed on ${STAGE}/vesk/vesk.exe")
endif()

# The texts take this build's version and the last commit's date. configure_file reads
# lines and writes them with CR LF, as every text of the zip has them; CMake strings
# hold any bytes but NUL, so the code page 932 batch files pass through unchanged.
set(ENV{SOURCE_DATE_EPOCH} ${VESK_SOURCE_DATE_EPOCH})
string(TIMESTAMP VESK_DATE "%Y-%m-%d" UTC)
set(VESK_VERSION ${VESK_FULL_VERSION})
foreach(_text IN LISTS _texts)
  # Any other @NAME@ would be replaced too, by whatever NAME is here.
  file(READ ${TEXTS_DIR}/${_text} _bytes)
  string(REGEX MATCHALL "@[A-Za-z0-9_]+@" _names "${_bytes}")
  list(REMOVE_ITEM _names @VESK_VERSION@ @VESK_DATE@)
  if(_names)
    fail("${_text} holds ${_names}, which are no version or date")
  endif()
  configure_file(${TEXTS_DIR}/${_text} ${STAGE}/vesk/${_text} @ONLY NEWLINE_STYLE CRLF)
endforeach()
# The licence with CR LF, so that every Notepad shows its lines.
configure_file(${LICENSE} ${STAGE}/vesk/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

foreach(_entry IN LISTS _entries)
  file(CHMOD ${STAGE}/${_entry} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  execute_process(COMMAND ${_touch} -d @${VESK_SOURCE_DATE_EPOCH} ${STAGE}/${_entry}
    RESULT_VARIABLE _failed)
  if(_failed)
    fail("cannot set the time of ${STAGE}/${_entry}")
  endif()
endforeach()

file(REMOVE ${_zip_part})
# -X: no owner or extended time fields; -D: no folder entries (unpacking makes the
# folder); TZ: the entries' DOS times are local times, here UTC.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -X -D -9 -q ${_zip_part} ${_entries}
  WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE _failed)
if(_failed)
  fail("zip failed (${_failed})")
endif()
file(SHA256 ${_zip_part} _sum)
file(WRITE ${_sums_part} "${_sum}  ${_name}\n")

# Only one zip in the folder: the one of this build.
file(GLOB _old ${OUT_DIR}/vesk-*-windows.zip)
if(_old)
  file(REMOVE ${_old})
endif()
file(RENAME ${_zip_part} ${_zip} RESULT _failed)
if(_failed)
  fail("cannot rename ${_zip_part}: ${_failed}")
endif()
file(RENAME ${_sums_part} ${OUT_DIR}/SHA256SUMS RESULT _failed)
if(_failed)
  file(REMOVE ${_zip})
  fail("cannot write ${OUT_DIR}/SHA256SUMS: ${_failed}")
endif()

if(VESK_FULL_VERSION MATCHES "-dirty$")
  message(STATUS "package: ${_zip}: built from a tree with local changes, so it is NOT "
                 "reproducible: commit them and build again for a release")
else()
  message(STATUS "package: ${_zip}\n  SHA-256 ${_sum}, commit ${VESK_COMMIT}; the same commit "
                 "builds the same bytes (scripts/reproducible-zip.sh checks it)")
endif()
