# `cmake --install build --prefix DIR` puts the game, its content, its icon and its desktop
# entry in place; the installed game finds its content beside it in share/seaguard/content.
include(GNUInstallDirs)

set(SEAGUARD_INSTALLED_CONTENT_DIR ${CMAKE_INSTALL_DATADIR}/seaguard/content)
# The content folder as seen from the installed executable's own folder.
file(RELATIVE_PATH seaguard_content_from_bin /${CMAKE_INSTALL_BINDIR} /${SEAGUARD_INSTALLED_CONTENT_DIR})
target_compile_definitions(seaguard_host PRIVATE SEAGUARD_CONTENT_FROM_BIN="${seaguard_content_from_bin}")

install(TARGETS seaguard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The installed game carries no debug information (it is most of the binary's size); the game in
# the build folder keeps it for debuggers and profilers.
if(CMAKE_STRIP AND NOT EMSCRIPTEN)
  install(CODE "
    set(seaguard_installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/seaguard\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${seaguard_installed}\" RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR \"${CMAKE_STRIP} could not strip \${seaguard_installed}\")
    endif()")
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${SEAGUARD_INSTALLED_CONTENT_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/app/install/seaguard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/install/seaguard.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
