# Installs the built game into a fresh prefix and plays it headless from there, from a folder
# with no content of its own and without SEAGUARD_CONTENT_DIR: the installed game must find
# its content, the icon and the desktop entry must be in place, and the game is installed
# without its debug information.
foreach(var BUILD_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "InstallTest.cmake needs -D${var}=...")
  endif()
endforeach()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

foreach(file bin/seaguard share/seaguard/content/scenes/Gameplay.json share/applications/seaguard.desktop
             share/icons/hicolor/scalable/apps/seaguard.svg)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
# The installed game is stripped: no symbol table and no debug sections (whatever the build
# type, the build folder's game keeps both). Sizes alone cannot tell: a sanitizer build is
# mostly instrumented code, a Release build has no debug information to lose.
if(READELF)
  execute_process(COMMAND ${READELF} -S -W ${prefix}/bin/seaguard OUTPUT_VARIABLE sections RESULT_VARIABLE read)
  if(NOT read EQUAL 0)
    message(FATAL_ERROR "${READELF} could not read the installed game's sections")
  endif()
  foreach(section .symtab .debug_info)
    string(FIND "${sections}" " ${section} " found)
    if(NOT found EQUAL -1)
      message(FATAL_ERROR "the installed game is not stripped: it still has ${section}")
    endif()
  endforeach()
else()
  file(SIZE ${prefix}/bin/seaguard installed_size)
  file(SIZE ${BUILD_DIR}/app/seaguard built_size)
  if(NOT installed_size LESS built_size)
    message(FATAL_ERROR "the installed game (${installed_size} bytes) is not stripped: the built one has ${built_size}")
  endif()
endif()
file(READ ${prefix}/bin/seaguard installed_head LIMIT 4 HEX)
if(NOT installed_head STREQUAL "7f454c46")
  message(FATAL_ERROR "the installed game is no longer a program: it starts ${installed_head}")
endif()
file(STRINGS ${prefix}/share/applications/seaguard.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=seaguard")
  message(FATAL_ERROR "the desktop entry starts \"${exec}\" instead of the installed seaguard")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=SEAGUARD_CONTENT_DIR
          ${prefix}/bin/seaguard --headless --frames 240 --autoplay idle --seed 1 --data-dir ${WORK_DIR}/data --quiet
  WORKING_DIRECTORY ${WORK_DIR}/elsewhere
  RESULT_VARIABLE played OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${played}:\n${out}\n${err}")
endif()
file(READ ${WORK_DIR}/data/seaguard.log log)
string(FIND "${log}" "${prefix}/share/seaguard/content" where)
if(where EQUAL -1)
  message(FATAL_ERROR "the installed game did not say it reads the installed content:\n${log}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
