# Every library comes from Debian's packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(CLI11 REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
if(SEAGUARD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SEAGUARD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# One name for Bullet, so only engine/physics spells it.
add_library(seaguard_bullet INTERFACE)

target_link_libraries(seaguard_bullet INTERFACE PkgConfig::BULLET)
