// Tests of arrays of floats on the Lua stack: the array object over the host's block.
#include "scripting/FloatArrayTraits.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/lua/LuaTesting.h"
#include "scripting/TypedCallback.h"

namespace {

using engine::FloatArray;
using engine::lua::testing::ErrorOf;
using engine::lua::testing::Eval;

struct FillSamples {
  using Signature = void(FloatArray samples);
};
using Fill = scripting::TypedCallback<FillSamples>;

class FloatArrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scripting::TypedDelegateTraits<FillSamples>::factory = [](engine::lua::FunctionRef fn, engine::lua::TableRef self,
                                                              bool with_self) {
      return Fill(Fill::Base::FromScript(
          std::make_shared<engine::lua::ScriptDelegate>(std::move(fn), with_self ? std::move(self) : engine::lua::TableRef{})));
    };
  }
  void TearDown() override { scripting::TypedDelegateTraits<FillSamples>::factory = nullptr; }

  // The callback made from the script function `name`.
  Fill Callback(const char* name) {
    lua_State* L = state.lua();
    lua_getglobal(L, name);
    Fill cb = engine::lua::Traits<Fill>::Get(L, -1);
    lua_pop(L, 1);
    return cb;
  }

  engine::lua::State state;
  FloatArray block{std::make_shared<std::vector<float>>(std::vector<float>{0.25f, 0, 0, 0})};
};

// A script filling the samples writes the host's block itself, indexed from 0.
TEST_F(FloatArrayTest, WritesReachTheHostsBlock) {
  state.DoString(R"(
    function fill(data)
      seen = { length = data.Length, len = #data, first = data[0], text = tostring(data) }
      for i = 0, data.Length - 1 do data[i] = i * 0.5 end
      kept = data
    end
  )");
  Callback("fill")(block);
  EXPECT_EQ(*block.block, (std::vector<float>{0, 0.5f, 1, 1.5f}));
  EXPECT_EQ(Eval<int>(state, "seen.length + seen.len"), 8);
  EXPECT_FLOAT_EQ(Eval<float>(state, "seen.first"), 0.25f);
  EXPECT_EQ(Eval<std::string>(state, "seen.text"), "float[4]");
  // A kept array object still writes the same block, which it keeps alive.
  state.DoString("kept[3] = -1");
  EXPECT_FLOAT_EQ((*block.block)[3], -1);
  EXPECT_EQ(Eval<int>(state, "#kept:ToTable()"), 4);
}

TEST_F(FloatArrayTest, BadIndexesAndValuesAreScriptErrors) {
  state.DoString("function bad_index(data) data[4] = 1 end function bad_value(data) data[0] = 'x' end");
  state.DoString("function negative(data) return data[-1] end function fraction(data) data[0.5] = 1 end");
  for (const char* name : {"bad_index", "negative", "fraction"}) {
    try {
      Callback(name)(block);
      ADD_FAILURE() << name << ": no error";
    } catch (const engine::lua::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("out of range for float[4]"), std::string::npos) << name << ": " << e.what();
    }
  }
  EXPECT_THROW(Callback("bad_value")(block), engine::lua::ScriptError);
  EXPECT_EQ(*block.block, (std::vector<float>{0.25f, 0, 0, 0}));  // nothing half-written
}

}  // namespace
