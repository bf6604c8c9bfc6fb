# The browser build: build-web/ holds a static site (index.html, seaguard.js/.wasm and the
# packed content in seaguard.data) that any static web server can host.
file(GLOB seaguard_web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/autopilot/*.cpp)
# The hosts' shared parts; the desktop's data folder (SDL's paths) and its lock have web
# counterparts (the browser's storage, one saving tab).
list(REMOVE_ITEM seaguard_web_sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/DataFolder.cpp ${CMAKE_CURRENT_SOURCE_DIR}/DataFolderLock.cpp)
list(APPEND seaguard_web_sources ${CMAKE_CURRENT_SOURCE_DIR}/desktop/FrameCapture.cpp)
list(REMOVE_ITEM seaguard_web_sources ${CMAKE_CURRENT_SOURCE_DIR}/web/main.cpp)
seaguard_library(seaguard_host SOURCES ${seaguard_web_sources}
  LIBS seaguard_game engine engine_render CLI11::CLI11)
target_compile_definitions(seaguard_host PRIVATE SEAGUARD_VERSION="${PROJECT_VERSION}")

set(SEAGUARD_WEB_SITE ${PROJECT_BINARY_DIR}/site CACHE PATH "Folder the static site is written to")
set(web_site ${SEAGUARD_WEB_SITE})
set(web_page ${CMAKE_CURRENT_SOURCE_DIR}/web/page)
add_executable(seaguard web/main.cpp)
target_link_libraries(seaguard PRIVATE seaguard_host seaguard_warnings)
set_target_properties(seaguard PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_site} SUFFIX ".js")
# The font the renderer draws its texts with travels in the package, at the path it reads.
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(seaguard PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_seaguard_web_save_done','_seaguard_web_saved_int','_seaguard_web_control','_seaguard_web_view','_seaguard_web_mix','_seaguard_web_audio_started']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','addRunDependency','removeRunDependency','stringToUTF8']"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${web_font}@${web_font}"
  "SHELL:--exclude-file *.md")
set_property(TARGET seaguard APPEND PROPERTY LINK_DEPENDS ${web_page}/index.html ${web_page}/page.js)
add_custom_command(TARGET seaguard POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_page}/index.html ${web_page}/page.js ${web_site}
  COMMENT "Copying the page beside the game")
