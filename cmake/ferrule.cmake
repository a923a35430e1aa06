# One helper declares a folder's library and its test executable.
#
#   ferrule_library(engine_core
#     SOURCES Object.cpp ...
#     DEPS engine_math            # public link dependencies
#     TESTS Object_test.cpp ...   # built into engine_core_test, run by ctest
#     TEST_DEPS ...)              # extra libraries for the tests only
function(ferrule_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;TESTS;TEST_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if(FERRULE_TESTS AND A_TESTS)
    add_executable(${name}_test ${A_TESTS})
    target_link_libraries(${name}_test PRIVATE ${name} ${A_TEST_DEPS} GTest::gmock_main)
    target_compile_definitions(${name}_test PRIVATE
      FERRULE_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/testdata")
    gtest_discover_tests(${name}_test DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()
