# The "pb" module (its own schema store and wire codec) and "protobuf.c" (on libprotobuf),
# and their tests against bytes that protoc encoded from the text fixtures in testdata/
# at build time.
add_library(luamod_protobuf STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Pb.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PbDecode.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PbEncode.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PbLowLevel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/internal/PbSchema.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ProtobufC.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ProtobufCPattern.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/internal/ProtoSchema.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/internal/ProtoValue.cpp)
target_include_directories(luamod_protobuf PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(luamod_protobuf PUBLIC ferrule_luajit protobuf::libprotobuf)

if(FERRULE_TESTS)
  if(TARGET protobuf::protoc)
    set(ferrule_protoc $<TARGET_FILE:protobuf::protoc>)
  else()
    set(ferrule_protoc ${Protobuf_PROTOC_EXECUTABLE})
  endif()
  set(pb_src ${CMAKE_CURRENT_SOURCE_DIR}/testdata)
  set(pb_out ${CMAKE_CURRENT_BINARY_DIR}/protobuf_fixtures)
  set(pb_protos ${pb_src}/pb_legacy.proto ${pb_src}/pb_sample.proto)

  add_custom_command(
    OUTPUT ${pb_out}/schema.pb
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pb_out}
    COMMAND ${ferrule_protoc} -I ${pb_src} --include_imports
            --descriptor_set_out=${pb_out}/schema.pb pb_sample.proto
    DEPENDS ${pb_protos}
    COMMENT "protoc: test descriptor set"
    VERBATIM)
  add_custom_command(
    OUTPUT ${pb_out}/schema_v2.pb
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pb_out}
    COMMAND ${ferrule_protoc} -I ${pb_src}/v2 --descriptor_set_out=${pb_out}/schema_v2.pb
            pb_legacy.proto
    DEPENDS ${pb_src}/v2/pb_legacy.proto
    COMMENT "protoc: changed test descriptor set"
    VERBATIM)
  add_custom_command(
    OUTPUT ${pb_out}/schema_alone.pb
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pb_out}
    COMMAND ${ferrule_protoc} -I ${pb_src} --descriptor_set_out=${pb_out}/schema_alone.pb
            pb_sample.proto
    DEPENDS ${pb_protos}
    COMMENT "protoc: test descriptor set without its import"
    VERBATIM)
  # descriptor.proto itself: the tests build further schemas from tables with it, as the
  # pure-Lua .proto compiler that games ship does.
  add_custom_command(
    OUTPUT ${pb_out}/descriptor.pb
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pb_out}
    COMMAND ${ferrule_protoc} -I ${Protobuf_INCLUDE_DIR} --descriptor_set_out=${pb_out}/descriptor.pb
            google/protobuf/descriptor.proto
    COMMENT "protoc: descriptor.proto descriptor set"
    VERBATIM)
  add_custom_command(
    OUTPUT ${pb_out}/addressbook.pb
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pb_out}
    COMMAND ${ferrule_protoc} -I ${pb_src} --descriptor_set_out=${pb_out}/addressbook.pb
            pbc_addressbook.proto
    DEPENDS ${pb_src}/pbc_addressbook.proto
    COMMENT "protoc: address book descriptor set"
    VERBATIM)
  set(pb_fixtures ${pb_out}/schema.pb ${pb_out}/schema_v2.pb ${pb_out}/schema_alone.pb
                  ${pb_out}/descriptor.pb ${pb_out}/addressbook.pb)

  # fixture name, then the message type its text holds
  foreach(pair sample_full:Sample sample_simple:Sample legacy_defaults:Legacy
               unpacked_nums:UnpackedNums)
    string(REPLACE ":" ";" parts ${pair})
    list(GET parts 0 name)
    list(GET parts 1 type)
    add_custom_command(
      OUTPUT ${pb_out}/${name}.bin
      COMMAND ${CMAKE_COMMAND} -E make_directory ${pb_out}
      COMMAND sh -c "\"$0\" -I \"$1\" --encode=ferrule.test.$2 pb_sample.proto < \"$3\" > \"$4\""
              ${ferrule_protoc} ${pb_src} ${type} ${pb_src}/${name}.txtpb ${pb_out}/${name}.bin
      DEPENDS ${pb_protos} ${pb_src}/${name}.txtpb
      COMMENT "protoc: encode ${name}"
      VERBATIM)
    list(APPEND pb_fixtures ${pb_out}/${name}.bin)
  endforeach()
  add_custom_target(luamod_protobuf_fixtures DEPENDS ${pb_fixtures})

  add_executable(luamod_protobuf_test
    ${CMAKE_CURRENT_SOURCE_DIR}/Pb_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/PbApi_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ProtobufC_test.cpp)
  add_dependencies(luamod_protobuf_test luamod_protobuf_fixtures)
  target_link_libraries(luamod_protobuf_test PRIVATE luamod_protobuf GTest::gmock_main)
  target_compile_definitions(luamod_protobuf_test PRIVATE
    LUAMOD_PROTOBUF_FIXTURES="${pb_out}")
  gtest_discover_tests(luamod_protobuf_test DISCOVERY_MODE PRE_TEST)
endif()
