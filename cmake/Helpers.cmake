# seaguard_library(NAME SOURCES ... LIBS ...): one library of ours, with the
# source root on the include path and our warnings.
function(seaguard_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE seaguard_warnings)
endfunction()

# seaguard_test(NAME SOURCES ... LIBS ...): one GoogleTest program, registered with CTest.
# ASAN_OPTIONS replaces the sanitizer options of its runs. The program knows the content folder
# of the source tree it was built from (see seaguard_test_content_folder), so it runs anywhere.
function(seaguard_test name)
  cmake_parse_arguments(ARG "" "ASAN_OPTIONS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} seaguard_test_content_folder seaguard_test_support GTest::gtest
    GTest::gmock GTest::gtest_main seaguard_warnings)
  if(ARG_ASAN_OPTIONS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:${ARG_ASAN_OPTIONS}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# seaguard_bench(NAME SOURCES ... LIBS ...): one Google Benchmark program.
function(seaguard_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark seaguard_warnings)
endfunction()
