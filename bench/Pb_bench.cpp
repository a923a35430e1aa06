// The "pb" module against hand-written code doing the same work: decoding and encoding a
// typical game message (nested messages, repeated fields, strings; about 1 KB) through
// pb.decode / pb.encode versus a decoder and an encoder written for that one message in
// C over the same bytes and tables; and loading a 200-message schema into the module's
// store versus libprotobuf parsing the same descriptor set and building its pool.
//
// Both sides of each pair run as C functions called from Lua with lua_call, so the call
// overhead is the same; the hand-written sides build the very tables pb.decode gives.
// Quote the ratios of one run's pairs (scripts/bench, or this binary alone).
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <lua.hpp>

#include "luamods/LuaMods.h"
#include "luamods/internal/PbSchema.h"
#include "luamods/internal/PbWire.h"

namespace {

namespace gp = google::protobuf;
using engine::lua::pb::PbBuffer;
using engine::lua::pb::PbSlice;
using FDP = gp::FieldDescriptorProto;

// -- The game message -------------------------------------------------------------------

void AddField(gp::DescriptorProto* m, const char* name, int number, FDP::Type type,
              const char* type_name = nullptr, bool repeated = false) {
  FDP* f = m->add_field();
  f->set_name(name);
  f->set_number(number);
  f->set_type(type);
  // A repeated numeric field in a proto3 file is packed unless an option says otherwise, and none
  // is set here. That is why the hand-written code treats "skills" as one length-delimited run and
  // not as a tag per number.
  f->set_label(repeated ? FDP::LABEL_REPEATED : FDP::LABEL_OPTIONAL);
  // Only message and enum fields carry a type name. The leading dot in names such as ".game.Item"
  // marks them as fully qualified, so they resolve from the root and not relative to the enclosing
  // message.
  if (type_name != nullptr) f->set_type_name(type_name);
}

// Returns a serialized FileDescriptorSet, the form pb.load is given below. The field numbers and
// types are repeated by hand in the case labels of the decoders and in the number arguments of the
// encoders, so a change here has to be made in all three places.
std::string GameSchema() {
  gp::FileDescriptorSet set;
  gp::FileDescriptorProto* file = set.add_file();
  file->set_name("game.proto");
  file->set_package("game");
  file->set_syntax("proto3");
  gp::DescriptorProto* item = file->add_message_type();
  item->set_name("Item");
  AddField(item, "id", 1, FDP::TYPE_INT32);
  AddField(item, "name", 2, FDP::TYPE_STRING);
  AddField(item, "count", 3, FDP::TYPE_INT32);
  gp::DescriptorProto* hero = file->add_message_type();
  hero->set_name("Hero");
  AddField(hero, "id", 1, FDP::TYPE_INT32);
  AddField(hero, "name", 2, FDP::TYPE_STRING);
  AddField(hero, "level", 3, FDP::TYPE_INT32);
  AddField(hero, "skills", 4, FDP::TYPE_INT32, nullptr, true);
  AddField(hero, "items", 5, FDP::TYPE_MESSAGE, ".game.Item", true);
  AddField(hero, "power", 6, FDP::TYPE_INT64);
  gp::DescriptorProto* player = file->add_message_type();
  player->set_name("Player");
  AddField(player, "uid", 1, FDP::TYPE_INT64);
  AddField(player, "name", 2, FDP::TYPE_STRING);
  AddField(player, "level", 3, FDP::TYPE_INT32);
  AddField(player, "heroes", 4, FDP::TYPE_MESSAGE, ".game.Hero", true);
  AddField(player, "tags", 5, FDP::TYPE_STRING, nullptr, true);
  AddField(player, "weapon", 6, FDP::TYPE_MESSAGE, ".game.Item", false);
  AddField(player, "guild", 7, FDP::TYPE_STRING);
  return set.SerializeAsString();
}

// A player with 8 heroes of 4 items each: about 1 KB on the wire.
constexpr const char* kMessageTable = R"(
  local heroes = {}
  for h = 1, 8 do
    local items = {}
    for i = 1, 4 do items[i] = {id = 1000 + h * 10 + i, name = "item_" .. h .. "_" .. i, count = i * 3} end
    heroes[h] = {id = h, name = "hero_number_" .. h, level = 30 + h, skills = {101, 202, 303, 404, 505},
                 items = items, power = 123456789 * h}
  end
  return {uid = 900000000123, name = "PlayerOne", level = 57, heroes = heroes,
          tags = {"vip", "guild_leader", "early"}, weapon = {id = 7, name = "sword", count = 1},
          guild = "The Round Table"}
)";

// -- Hand-written decoder ------------------------------------------------------------------

// Field names are pushed as literals, as hand-written binding code does.
bool DecodeItem(lua_State* L, PbSlice s) {
  // The 3 presizes the hash part for the three known fields. The new table stays on top of the
  // stack as the result. On a false return it is left there, along with anything pushed since, and
  // HandDecodePlayer then raises an error that discards the stack.
  lua_createtable(L, 0, 3);
  uint64_t tag, v;
  PbSlice piece;
  while (s.p < s.end && s.ReadVarint(&tag)) {
    // A tag is the field number shifted left by 3, with the wire type in the low bits: 0 for a
    // varint, 2 for length-delimited. Field 1 as a varint is 8 and field 2 as a string is 18. A
    // known number with another wire type matches no case and goes to default.
    switch (tag) {
      // The cast keeps the low 32 bits, which restores negative values: an int32 of -1 travels as
      // a varint with all 64 bits set and comes back as -1.
      case 1 << 3: if (!s.ReadVarint(&v)) return false; lua_pushliteral(L, "id"); lua_pushnumber(L, static_cast<int32_t>(v)); break;
      case 2 << 3 | 2: if (!s.ReadBytes(&piece, &v)) return false; lua_pushliteral(L, "name"); lua_pushlstring(L, piece.p, piece.Left()); break;
      case 3 << 3: if (!s.ReadVarint(&v)) return false; lua_pushliteral(L, "count"); lua_pushnumber(L, static_cast<int32_t>(v)); break;
      // An unknown field pushes nothing, so it must continue past the lua_rawset below, which
      // expects a key and a value on the stack.
      default: if (!s.Skip(tag)) return false; continue;
    }
    // Each case that breaks has left its key at -2 and its value at -1, above the table at -3. The
    // store pops both, so the table is on top again for the next field.
    lua_rawset(L, -3);
  }
  return true;
}

bool DecodeHero(lua_State* L, PbSlice s) {
  lua_createtable(L, 0, 6);
  uint64_t tag, v;
  PbSlice piece;
  // Counts the items stored so far. Zero also means that the list has not been created yet.
  int items = 0;
  while (s.p < s.end && s.ReadVarint(&tag)) {
    switch (tag) {
      case 1 << 3: if (!s.ReadVarint(&v)) return false; lua_pushliteral(L, "id"); lua_pushnumber(L, static_cast<int32_t>(v)); break;
      case 2 << 3 | 2: if (!s.ReadBytes(&piece, &v)) return false; lua_pushliteral(L, "name"); lua_pushlstring(L, piece.p, piece.Left()); break;
      case 3 << 3: if (!s.ReadVarint(&v)) return false; lua_pushliteral(L, "level"); lua_pushnumber(L, static_cast<int32_t>(v)); break;
      // The packed run: one tag, one byte length, then varints back to back. For {101, 202, 303,
      // 404, 505} the tag is 34 and the length is 9, since 101 fits in one byte and the others
      // need two each.
      case 4 << 3 | 2: {
        if (!s.ReadBytes(&piece, &v)) return false;
        lua_pushliteral(L, "skills");
        // The 8 only presizes the array part; a longer run still grows the table. The key pushed
        // before it stays underneath, ready for the shared lua_rawset.
        lua_createtable(L, 8, 0);
        // The piece has its own cursor, so reading the numbers does not move s, which continues
        // with the field after the run.
        for (int n = 1; piece.p < piece.end; ++n) {
          if (!piece.ReadVarint(&v)) return false;
          lua_pushnumber(L, static_cast<int32_t>(v));
          lua_rawseti(L, -2, n);
        }
        break;
      }
      case 5 << 3 | 2:
        if (!s.ReadBytes(&piece, &v)) return false;
        // A repeated message arrives as one tagged record per element. The list is therefore
        // created and stored in the hero at the first record, then fetched again for each one. A
        // hero without items gets no "items" key.
        if (items == 0) {
          lua_pushliteral(L, "items");
          lua_createtable(L, 4, 0);
          lua_rawset(L, -3);
        }
        lua_getfield(L, -1, "items");
        if (!DecodeItem(L, piece)) return false;
        // DecodeItem left the item on top with the list below it. The increment comes first, so
        // the first item is stored at index 1, where Lua lists begin.
        lua_rawseti(L, -2, ++items);
        lua_pop(L, 1);
        // The item is already stored and the pop has put the hero back on top, so the shared
        // lua_rawset must not run.
        continue;
      // The cast to int64_t comes first so that negative values keep their sign. A double holds
      // integers exactly up to 2^53, far above the largest power used here, 8 * 123456789 =
      // 987654312.
      case 6 << 3: if (!s.ReadVarint(&v)) return false; lua_pushliteral(L, "power"); lua_pushnumber(L, static_cast<double>(static_cast<int64_t>(v))); break;
      default: if (!s.Skip(tag)) return false; continue;
    }
    lua_rawset(L, -3);
  }
  return true;
}

// Takes the arguments of pb.decode, a type name and the bytes. The name at index 1 is not read,
// since this decoder knows only the one message.
int HandDecodePlayer(lua_State* L) {
  size_t size;
  // The slices point straight into the Lua string. It stays at stack index 2 for the whole call,
  // which keeps it from being collected while they are in use.
  const char* data = luaL_checklstring(L, 2, &size);
  PbSlice s{data, data, data + size};
  lua_createtable(L, 0, 7);
  uint64_t tag, v;
  PbSlice piece;
  int heroes = 0, tags = 0;
  while (s.p < s.end && s.ReadVarint(&tag)) {
    switch (tag) {
      case 1 << 3: if (!s.ReadVarint(&v)) return luaL_error(L, "bad"); lua_pushliteral(L, "uid"); lua_pushnumber(L, static_cast<double>(static_cast<int64_t>(v))); break;
      case 2 << 3 | 2: if (!s.ReadBytes(&piece, &v)) return luaL_error(L, "bad"); lua_pushliteral(L, "name"); lua_pushlstring(L, piece.p, piece.Left()); break;
      case 3 << 3: if (!s.ReadVarint(&v)) return luaL_error(L, "bad"); lua_pushliteral(L, "level"); lua_pushnumber(L, static_cast<int32_t>(v)); break;
      // Handled like the items of a hero: the list is made at the first record, and each decoded
      // hero is appended to it. DecodeHero leaves its table on top only when it returns true.
      case 4 << 3 | 2:
        if (!s.ReadBytes(&piece, &v)) return luaL_error(L, "bad");
        if (heroes == 0) {
          lua_pushliteral(L, "heroes");
          lua_createtable(L, 8, 0);
          lua_rawset(L, -3);
        }
        lua_getfield(L, -1, "heroes");
        if (!DecodeHero(L, piece)) return luaL_error(L, "bad");
        lua_rawseti(L, -2, ++heroes);
        lua_pop(L, 1);
        continue;
      case 5 << 3 | 2:
        if (!s.ReadBytes(&piece, &v)) return luaL_error(L, "bad");
        if (tags == 0) {
          lua_pushliteral(L, "tags");
          lua_createtable(L, 4, 0);
          lua_rawset(L, -3);
        }
        lua_getfield(L, -1, "tags");
        lua_pushlstring(L, piece.p, piece.Left());
        lua_rawseti(L, -2, ++tags);
        lua_pop(L, 1);
        continue;
      // A single nested message needs no list. The key is pushed first and DecodeItem leaves its
      // table above it, which is the layout the shared lua_rawset expects.
      case 6 << 3 | 2:
        if (!s.ReadBytes(&piece, &v)) return luaL_error(L, "bad");
        lua_pushliteral(L, "weapon");
        if (!DecodeItem(L, piece)) return luaL_error(L, "bad");
        break;
      case 7 << 3 | 2: if (!s.ReadBytes(&piece, &v)) return luaL_error(L, "bad"); lua_pushliteral(L, "guild"); lua_pushlstring(L, piece.p, piece.Left()); break;
      default: if (!s.Skip(tag)) return luaL_error(L, "bad"); continue;
    }
    lua_rawset(L, -3);
  }
  return 1;
}

// -- Hand-written encoder ------------------------------------------------------------------

void PutInt(lua_State* L, PbBuffer* b, int t, const char* key, uint32_t number) {
  // Leaves the stack as it found it: the one value pushed here is popped at the end on both paths.
  lua_getfield(L, t, key);
  // A missing key gives nil, which fails this test, so the field is left out. Numeric strings pass
  // it, as lua_isnumber accepts them.
  if (lua_isnumber(L, -1)) {
    const int64_t v = static_cast<int64_t>(lua_tonumber(L, -1));
    // Zero is the proto3 default and is not written. The hand-written decoders then leave the key
    // out of the table and do not set it to 0.
    if (v != 0) {
      b->AddVarint(number << 3);
      // A negative number becomes a 64-bit pattern with the top bit set and takes ten bytes as a
      // varint, the standard encoding for negative int32 and int64 fields.
      b->AddVarint(static_cast<uint64_t>(v));
    }
  }
  lua_pop(L, 1);
}

void PutString(lua_State* L, PbBuffer* b, int t, const char* key, uint32_t number) {
  lua_getfield(L, t, key);
  size_t len;
  const char* s = lua_tolstring(L, -1, &len);
  // lua_tolstring gives null for nil or a table, and an empty string is the proto3 default;
  // neither is written. The bytes are used before the pop, while the stack still keeps the string
  // alive.
  if (s != nullptr && len != 0) {
    b->AddVarint(number << 3 | 2);
    b->AddLengthPrefixed(s, len);
  }
  lua_pop(L, 1);
}

void EncodeItem(lua_State* L, PbBuffer* b, int t) {
  PutInt(L, b, t, "id", 1);
  PutString(L, b, t, "name", 2);
  PutInt(L, b, t, "count", 3);
}

void EncodeHero(lua_State* L, PbBuffer* b, int t) {
  PutInt(L, b, t, "id", 1);
  PutString(L, b, t, "name", 2);
  PutInt(L, b, t, "level", 3);
  lua_getfield(L, t, "skills");
  b->AddVarint(4 << 3 | 2);
  // The size of the run is not known until its numbers are written, so BeginLength and EndLength
  // bracket the body. Each value from BeginLength has to go to the EndLength that closes the same
  // body, and inner bodies close before outer ones.
  size_t body = b->BeginLength();
  for (int i = 1;; ++i) {
    lua_rawgeti(L, -1, i);
    // Lists end at the first nil. The break leaves that nil on the stack above the list, which is
    // why two values are popped after the loop.
    if (lua_isnil(L, -1)) break;
    b->AddVarint(static_cast<uint64_t>(static_cast<int64_t>(lua_tonumber(L, -1))));
    lua_pop(L, 1);
  }
  lua_pop(L, 2);
  b->EndLength(body);
  lua_getfield(L, t, "items");
  for (int i = 1;; ++i) {
    lua_rawgeti(L, -1, i);
    if (lua_isnil(L, -1)) break;
    b->AddVarint(5 << 3 | 2);
    // The variable can be used again because the length of the skills was closed above. Each item
    // opens and closes its own.
    body = b->BeginLength();
    // The item has just been pushed, so the top is its absolute index, which stays right while the
    // Put functions push values of their own.
    EncodeItem(L, b, lua_gettop(L));
    b->EndLength(body);
    lua_pop(L, 1);
  }
  lua_pop(L, 2);
  PutInt(L, b, t, "power", 6);
}

int HandEncodePlayer(lua_State* L) {
  // The buffer is reached through an upvalue holding a plain pointer. It belongs to GameState, and
  // Lua neither frees it nor keeps it alive.
  PbBuffer* b = static_cast<PbBuffer*>(lua_touserdata(L, lua_upvalueindex(1)));
  // Only the size is reset, so the storage grown by earlier calls serves again and later calls do
  // not start from an empty allocation.
  b->size = 0;
  // The table is the second argument. The type name at index 1 is ignored, as in HandDecodePlayer.
  const int t = 2;
  PutInt(L, b, t, "uid", 1);
  PutString(L, b, t, "name", 2);
  PutInt(L, b, t, "level", 3);
  lua_getfield(L, t, "heroes");
  for (int i = 1;; ++i) {
    lua_rawgeti(L, -1, i);
    if (lua_isnil(L, -1)) break;
    b->AddVarint(4 << 3 | 2);
    const size_t body = b->BeginLength();
    EncodeHero(L, b, lua_gettop(L));
    b->EndLength(body);
    lua_pop(L, 1);
  }
  lua_pop(L, 2);
  lua_getfield(L, t, "tags");
  for (int i = 1;; ++i) {
    lua_rawgeti(L, -1, i);
    if (lua_isnil(L, -1)) break;
    size_t len;
    const char* s = lua_tolstring(L, -1, &len);
    b->AddVarint(5 << 3 | 2);
    b->AddLengthPrefixed(s, len);
    lua_pop(L, 1);
  }
  lua_pop(L, 2);
  lua_getfield(L, t, "weapon");
  b->AddVarint(6 << 3 | 2);
  const size_t body = b->BeginLength();
  EncodeItem(L, b, lua_gettop(L));
  b->EndLength(body);
  lua_pop(L, 1);
  PutString(L, b, t, "guild", 7);
  // Lua makes its own copy of the bytes, so the result stays valid when the next call starts
  // writing the buffer from the beginning.
  lua_pushlstring(L, b->data, b->size);
  return 1;
}

// -- Fixture ------------------------------------------------------------------------------

// A Lua state with pb loaded, MSG (the table), BYTES (its encoding) and the two
// hand-written functions as HAND_DECODE(type, bytes) and HAND_ENCODE(type, table).
struct GameState {
  lua_State* L = luaL_newstate();
  PbBuffer hand_buffer;

  GameState() {
    luaL_openlibs(L);
    // Called directly and not through require, so the module table it leaves on the stack is made
    // a global by hand.
    luaopen_pb(L);
    lua_setglobal(L, "pb");
    const std::string schema = GameSchema();
    lua_getglobal(L, "pb");
    lua_getfield(L, -1, "load");
    lua_pushlstring(L, schema.data(), schema.size());
    lua_call(L, 1, 1);
    if (!lua_toboolean(L, -1)) throw std::runtime_error("schema did not load");
    lua_settop(L, 0);
    // Compiles the text into a function without running it. The lua_call that follows runs it and
    // leaves the returned table to become MSG.
    if (luaL_loadstring(L, kMessageTable) != 0) throw std::runtime_error(lua_tostring(L, -1));
    lua_call(L, 0, 1);
    lua_setglobal(L, "MSG");
    // The bytes come from pb.encode, so the schema has to be loaded and MSG set before this. Both
    // decoders then read this same string.
    luaL_dostring(L, "BYTES = pb.encode('game.Player', MSG)");
    lua_pushcfunction(L, HandDecodePlayer);
    lua_setglobal(L, "HAND_DECODE");
    // Stores the address of a member, so the GameState must stay where it is for as long as
    // HAND_ENCODE can be called.
    lua_pushlightuserdata(L, &hand_buffer);
    lua_pushcclosure(L, HandEncodePlayer, 1);
    lua_setglobal(L, "HAND_ENCODE");
  }
  ~GameState() {
    // The state goes first because its HAND_ENCODE closure still holds the address of the buffer
    // released next.
    lua_close(L);
    hand_buffer.Release();
  }

  size_t BytesSize() {
    lua_getglobal(L, "BYTES");
    const size_t n = lua_objlen(L, -1);
    lua_pop(L, 1);
    return n;
  }

  // Calls global `fn` (or pb[fn]) with ("game.Player", global `arg`).
  void Call(const char* module_fn, const char* fn, const char* arg) {
    // Only whether module_fn is null matters: any other value selects the pb table, whatever its
    // text.
    if (module_fn != nullptr) {
      lua_getglobal(L, "pb");
      lua_getfield(L, -1, fn);
      // Drops the module table from under the function, so that lua_call finds just the function
      // and its two arguments.
      lua_remove(L, -2);
    } else {
      lua_getglobal(L, fn);
    }
    lua_pushliteral(L, "game.Player");
    lua_getglobal(L, arg);
    lua_call(L, 2, 1);
    // The result is dropped at once. The stack is back to its old height and the result is garbage
    // for the next untimed collection.
    lua_pop(L, 1);
  }
};

// The collector is stopped while the clock runs and does a full cycle, untimed, every
// 64 calls: both sides make the same tables, and left running it falls on whichever
// call happens to cross its threshold, which says more about its pacing than the codec.
void Run(benchmark::State& state, bool hand, bool decode) {
  GameState g;
  lua_gc(g.L, LUA_GCSTOP, 0);
  int calls = 0;
  for (auto _ : state) {
    if (decode) g.Call(hand ? nullptr : "pb", hand ? "HAND_DECODE" : "decode", "BYTES");
    else g.Call(hand ? nullptr : "pb", hand ? "HAND_ENCODE" : "encode", "MSG");
    if (++calls == 64) {
      state.PauseTiming();
      lua_gc(g.L, LUA_GCCOLLECT, 0);
      // In the Lua 5.1 API a full collection sets a new threshold, which would let the collector
      // run again, so it has to be stopped once more.
      lua_gc(g.L, LUA_GCSTOP, 0);
      state.ResumeTiming();
      calls = 0;
    }
  }
  // For encoding this is the size of the message produced, taken from the BYTES of pb.encode for
  // both sides, so their byte rates are comparable.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g.BytesSize()));
  state.counters["message_bytes"] = static_cast<double>(g.BytesSize());
}

void BM_DecodePb(benchmark::State& state) { Run(state, false, true); }
void BM_DecodeHandWritten(benchmark::State& state) { Run(state, true, true); }
void BM_EncodePb(benchmark::State& state) { Run(state, false, false); }
void BM_EncodeHandWritten(benchmark::State& state) { Run(state, true, false); }
BENCHMARK(BM_DecodePb);
BENCHMARK(BM_DecodeHandWritten);
BENCHMARK(BM_EncodePb);
BENCHMARK(BM_EncodeHandWritten);


// -- Schema loading ----------------------------------------------------------------------

// 200 messages of 8 fields each (scalars, strings, a repeated field, a reference to the
// previous message and an enum), in one file.
std::string LargeSchema() {
  gp::FileDescriptorSet set;
  gp::FileDescriptorProto* file = set.add_file();
  file->set_name("large.proto");
  file->set_package("large");
  file->set_syntax("proto3");
  gp::EnumDescriptorProto* kind = file->add_enum_type();
  kind->set_name("Kind");
  // Proto3 requires the first value of an enum to be zero, so the numbering starts at KIND_0 = 0.
  for (int v = 0; v < 8; ++v) {
    auto* value = kind->add_value();
    value->set_name("KIND_" + std::to_string(v));
    value->set_number(v);
  }
  for (int i = 0; i < 200; ++i) {
    gp::DescriptorProto* m = file->add_message_type();
    m->set_name("Message" + std::to_string(i));
    AddField(m, "id", 1, FDP::TYPE_INT32);
    AddField(m, "uid", 2, FDP::TYPE_INT64);
    AddField(m, "name", 3, FDP::TYPE_STRING);
    AddField(m, "values", 4, FDP::TYPE_INT32, nullptr, true);
    AddField(m, "ratio", 5, FDP::TYPE_DOUBLE);
    AddField(m, "flag", 6, FDP::TYPE_BOOL);
    AddField(m, "kind", 7, FDP::TYPE_ENUM, ".large.Kind");
    // Message0 has no predecessor and refers to itself; Message5 refers to Message4. Every
    // reference thus names a message that exists in this file.
    const std::string prev = ".large.Message" + std::to_string(i == 0 ? 0 : i - 1);
    AddField(m, "prev", 8, FDP::TYPE_MESSAGE, prev.c_str());
  }
  return set.SerializeAsString();
}

void BM_LoadSchemaPb(benchmark::State& state) {
  const std::string bytes = LargeSchema();
  for (auto _ : state) {
    // A new store for each iteration, so that each load starts empty. Its destruction at the end
    // of the body is part of the measured time.
    engine::lua::pb::PbSchema schema;
    benchmark::DoNotOptimize(schema.Load(bytes.data(), bytes.size()).ok);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// What protoc does with descriptor bytes: parse the set, then build the pool from it.
void BM_LoadSchemaLibprotobuf(benchmark::State& state) {
  const std::string bytes = LargeSchema();
  for (auto _ : state) {
    gp::FileDescriptorSet set;
    set.ParseFromString(bytes);
    // The pool has to be new each time as well: one that already held the same file would return
    // it without building it again.
    gp::DescriptorPool pool;
    benchmark::DoNotOptimize(pool.BuildFile(set.file(0)));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The parse alone, without the pool.
void BM_ParseSchemaLibprotobuf(benchmark::State& state) {
  const std::string bytes = LargeSchema();
  for (auto _ : state) {
    gp::FileDescriptorSet set;
    // The difference between this and the benchmark above is roughly what building the pool costs.
    benchmark::DoNotOptimize(set.ParseFromString(bytes));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_LoadSchemaPb);
BENCHMARK(BM_LoadSchemaLibprotobuf);
BENCHMARK(BM_ParseSchemaLibprotobuf);

}  // namespace
