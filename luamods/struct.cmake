# The "struct" module, and the tests that open it and the cjson modules in a real LuaJIT state.
add_library(luamod_struct STATIC ${CMAKE_CURRENT_SOURCE_DIR}/struct.c)
target_include_directories(luamod_struct PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(luamod_struct PUBLIC ferrule_luajit)

if(FERRULE_TESTS)
  add_executable(luamod_struct_test
    ${CMAKE_CURRENT_SOURCE_DIR}/Struct_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Cjson_test.cpp)
  target_link_libraries(luamod_struct_test PRIVATE luamod_struct ferrule_cjson GTest::gmock_main)
  gtest_discover_tests(luamod_struct_test DISCOVERY_MODE PRE_TEST)
endif()
