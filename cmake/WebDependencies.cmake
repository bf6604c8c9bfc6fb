# The browser build's libraries, for Emscripten (scripts/build.sh --web). Nothing is fetched:
# the header-only libraries are the build machine's Debian packages, and Bullet and SQLite are
# compiled from the Debian source packages that scripts/install-deps.sh --web unpacks.
set(SEAGUARD_WEB_SOURCES "" CACHE PATH "Folder holding the unpacked bullet-* and sqlite3-* source trees")
if(NOT IS_DIRECTORY "${SEAGUARD_WEB_SOURCES}")
  message(FATAL_ERROR "SEAGUARD_WEB_SOURCES (${SEAGUARD_WEB_SOURCES}) is not a folder: "
    "run scripts/install-deps.sh --web, which unpacks the Bullet and SQLite sources there")
endif()

# The game catches exceptions (content errors, the command line's messages): Emscripten's
# default build would abort at the first throw instead. WebAssembly's own exceptions (Chrome 95,
# Firefox 100, Safari 15.2) cost nothing on the straight path, where the JavaScript-based ones
# sent every call that may throw through a trampoline and ran the campaign at a third the speed.
add_compile_options(-fwasm-exceptions)
# Its libc++ keeps the coroutine types in std::experimental (engine/core/detail/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# A sequence's awaiters hand over to the next coroutine by a tail call (symmetric transfer),
# which WebAssembly has as its tail-call feature: Chrome 112, Firefox 121, Safari 18.2 and on.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# Only the folders of these libraries are put on the include path, never all of /usr/include,
# whose C library headers are not Emscripten's.
set(web_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder glm nlohmann CLI)
  if(NOT IS_DIRECTORY /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps.sh --web")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
endforeach()

function(seaguard_header_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()
seaguard_header_library(glm::glm ${web_headers})
seaguard_header_library(nlohmann_json::nlohmann_json ${web_headers})
seaguard_header_library(CLI11::CLI11 ${web_headers})
seaguard_header_library(PkgConfig::STB /usr/include/stb)
# Emscripten's own C library has the uuid functions (over the browser's random source), and
# the browser build runs on one thread.
add_library(PkgConfig::UUID INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

file(GLOB web_bullet_roots LIST_DIRECTORIES true ${SEAGUARD_WEB_SOURCES}/bullet-*/src)
file(GLOB web_sqlite_roots LIST_DIRECTORIES true ${SEAGUARD_WEB_SOURCES}/sqlite3-*)
list(FILTER web_sqlite_roots EXCLUDE REGEX "\\.(tar|dsc|xz|gz)")
if(NOT web_bullet_roots OR NOT web_sqlite_roots)
  message(FATAL_ERROR "No bullet-*/src or sqlite3-* source tree in ${SEAGUARD_WEB_SOURCES}: "
    "run scripts/install-deps.sh --web")
endif()
list(GET web_bullet_roots 0 web_bullet)
list(GET web_sqlite_roots 0 web_sqlite)

# Bullet's own single-file builds of the three parts the physics uses.
add_library(seaguard_bullet STATIC ${web_bullet}/btLinearMathAll.cpp ${web_bullet}/btBulletCollisionAll.cpp
  ${web_bullet}/btBulletDynamicsAll.cpp)
target_include_directories(seaguard_bullet SYSTEM PUBLIC ${web_bullet})
target_compile_options(seaguard_bullet PRIVATE -w)

# SQLite's single-file form is made from its source tree (its tools need tclsh).
set(web_sqlite_build ${CMAKE_BINARY_DIR}/sqlite)
add_custom_command(OUTPUT ${web_sqlite_build}/sqlite3.c ${web_sqlite_build}/sqlite3.h
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_sqlite_build}
  COMMAND ${CMAKE_COMMAND} -E chdir ${web_sqlite_build} env -u CC -u CXX CC=cc
    ${web_sqlite}/configure --disable-tcl --quiet
  COMMAND ${CMAKE_COMMAND} -E chdir ${web_sqlite_build} make -s sqlite3.c
  COMMENT "Making SQLite's single-file source from ${web_sqlite}"
  VERBATIM)
add_library(seaguard_sqlite STATIC ${web_sqlite_build}/sqlite3.c)
target_include_directories(seaguard_sqlite SYSTEM PUBLIC ${web_sqlite_build})
# One thread, no extensions loaded at run time; the write-ahead log's index lives in memory
# (exclusive locking: the page is the only user of its file) and is checkpointed often, so the
# copy kept in the browser's storage after every commit stays small.
target_compile_definitions(seaguard_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_DEFAULT_LOCKING_MODE=1 SQLITE_DEFAULT_WAL_AUTOCHECKPOINT=16)
target_compile_options(seaguard_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS seaguard_sqlite)

# Debian links stb's font rasteriser as a shared library (libstb); here it is compiled in.
file(WRITE ${CMAKE_BINARY_DIR}/stb_truetype.c "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n")
add_library(seaguard_stb STATIC ${CMAKE_BINARY_DIR}/stb_truetype.c)
target_include_directories(seaguard_stb SYSTEM PUBLIC /usr/include/stb)
target_compile_options(seaguard_stb PRIVATE -w)
target_link_libraries(PkgConfig::STB INTERFACE seaguard_stb)
