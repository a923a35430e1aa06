// Open functions of the native Lua modules opened into every script state.
//
//   luaopen_pb(L); luaopen_protobuf_c(L); luaopen_struct(L);
//   // cjson and cjson.safe are stored in package.loaded by the script host.
#pragma once

typedef struct lua_State lua_State;

#ifdef __cplusplus
extern "C" {
#endif
int luaopen_pb(lua_State* L);
int luaopen_protobuf_c(lua_State* L);
int luaopen_struct(lua_State* L);
// From lua-cjson (Debian's lua-cjson-dev); its header declares only the first.
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
#ifdef __cplusplus
}
#endif
