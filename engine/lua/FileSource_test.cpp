// Tests of script files through the global file source: DoFile, require and bytecode.
#include "engine/lua/FileSource.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "engine/lua/LuaTesting.h"

namespace engine::lua {
namespace {

using testing::ErrorOf;
using testing::Eval;

// Files by name; ".lua" is added when missing, as the game's source does.
class MapSource : public FileSource {
 public:
  explicit MapSource(std::map<std::string, std::string> files) : m_files(std::move(files)) {}

  std::optional<std::string> ReadFile(const std::string& name) override {
    ++reads;
    return Find(WithExtension(name));
  }
  std::optional<std::string> ReadPackagedFile(const std::string& name) override {
    return Find(WithExtension(name));
  }
  std::string NotFoundText(const std::string& name) override {
    // The extension is stripped first, so "Lua/Nowhere" and "Lua/Nowhere.lua" give the same text.
    std::string bare = name.ends_with(".lua") ? name.substr(0, name.size() - 4) : name;
    return bare + "\n\tno file 'LuaFiles/" + bare + ".lua'";
  }

  // Counts ReadFile calls, found or not; ReadPackagedFile leaves it alone.
  int reads = 0;

 private:
  static std::string WithExtension(const std::string& name) {
    return name.ends_with(".lua") ? name : name + ".lua";
  }
  std::optional<std::string> Find(const std::string& name) const {
    auto it = m_files.find(name);
    if (it == m_files.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, std::string> m_files;
};

// Gives each test a new State and a newly installed MapSource. The fixture keeps its own
// shared_ptr, so a test can read the counter or compare pointers even after the global source is
// replaced or dropped.
class FileSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Util.lua counts its own runs in the global Util_loads: a first run returns loads = 1, a
    // second would return 2. Broken.lua fails on its second line, so that the tests can check the
    // reported position.
    source = std::make_shared<MapSource>(std::map<std::string, std::string>{
        {"Lua/Main.lua", "main_ran = true"},
        {"Lua/Broken.lua", "local x = 1\nerror('broken at two')"},
        {"Lua/System/Util.lua", "local M = { loads = (Util_loads or 0) + 1 } Util_loads = M.loads return M"},
    });
    FileSource::Install(source);
  }

  std::shared_ptr<MapSource> source;
  State state;
};

TEST_F(FileSourceTest, DoFileRunsThroughTheSource) {
  state.DoFile("Lua/Main.lua");
  EXPECT_TRUE(Eval<bool>(state, "main_ran"));
  state.DoFile("Lua/Main");  // the same file without ".lua"
  // Both spellings reach the same entry, and the count of two shows that DoFile reads the file
  // again on each call.
  EXPECT_EQ(source->reads, 2);
}

TEST_F(FileSourceTest, FileChunksAreNamedAfterTheFileAsGiven) {
  const std::string error = ErrorOf(state, "error('x')");  // warm-up: DoString's own name
  EXPECT_NE(error.find("DoString:1:"), std::string::npos) << error;
  try {
    state.DoFile("Lua/Broken.lua");
    FAIL() << "no error";
  } catch (const ScriptError& e) {
    // rfind from position 0 compared with 0 is a "starts with" check, so the message may go on
    // after this text.
    EXPECT_EQ(std::string(e.what()).rfind("Lua/Broken.lua:2: broken at two", 0), 0u) << e.what();
  }
}

TEST_F(FileSourceTest, DoFileOfAMissingFileListsThePlacesLookedAt) {
  try {
    state.DoFile("Lua/Nowhere.lua");
    FAIL() << "no error";
  } catch (const ScriptError& e) {
    // The source supplies everything after "cannot open "; the match is exact, so nothing may be
    // appended.
    EXPECT_EQ(std::string(e.what()), "cannot open Lua/Nowhere\n\tno file 'LuaFiles/Lua/Nowhere.lua'");
  }
}

TEST_F(FileSourceTest, RequireTurnsDotsIntoFolders) {
  EXPECT_EQ(Eval<int>(state, "require('Lua.System.Util').loads"), 1);
  // The second require must return the stored module table; running the file again would make
  // loads 2.
  EXPECT_EQ(Eval<int>(state, "require('Lua.System.Util').loads"), 1);  // loaded once
  // A missing module's error is the source's text alone: no other place was looked at.
  EXPECT_EQ(Eval<std::string>(state, "select(2, pcall(require, 'Lua.Missing'))"),
            "cannot open Lua/Missing\n\tno file 'LuaFiles/Lua/Missing.lua'");
}

// The doubled backslash leaves the \0 escape for Lua to interpret, so the NUL arises inside the
// Lua string instead of ending the C++ literal early.
TEST_F(FileSourceTest, NamesWithANulByteAreRefusedNotCut) {
  // Cut at the NUL, each would find "Lua/Main".
  EXPECT_NE(Eval<std::string>(state, "select(2, pcall(require, 'Lua.Main\\0.x'))").find("NUL byte"), std::string::npos);
  EXPECT_NE(Eval<std::string>(state, "select(2, pcall(dofile, 'Lua/Main\\0.x'))").find("NUL byte"), std::string::npos);
  // loadfile reports failure by returning nil and a message instead of raising an error, so no
  // pcall is needed here.
  EXPECT_EQ(Eval<std::string>(state, "select(2, loadfile('Lua/Main\\0.x'))"), "file name holds a NUL byte");
  // The comparison turns an unset global, which is nil, into a real boolean for Eval<bool>.
  EXPECT_FALSE(Eval<bool>(state, "main_ran == true"));
}

// A file beside the process is no script: require, dofile and loadfile read only what the
// file source gives, with its not-found text.
TEST_F(FileSourceTest, ScriptsReadNothingOutsideTheSource) {
  // The working directory holds the file for the test's length.
  struct InDirectory {
    // Members are initialised before the constructor body runs, so this records the directory to
    // return to before it is changed.
    std::filesystem::path old_dir = std::filesystem::current_path();
    // The process id keeps test processes running at the same time out of each other's directory.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ferrule_outside_" + std::to_string(::getpid()));
    InDirectory() {
      std::filesystem::create_directories(dir);
      // The temporary stream is destroyed at the end of this statement, so the file is written and
      // closed before any script looks for it.
      std::ofstream(dir / "Evil.lua") << "evil_ran = true return true";
      std::filesystem::current_path(dir);
    }
    ~InDirectory() {
      // The working directory is restored first, so that the process is not inside the directory
      // being removed.
      std::filesystem::current_path(old_dir);
      std::filesystem::remove_all(dir);
    }
  };
  // Held by pointer so that reset can restore the directory midway; if the test leaves early, the
  // destructor still does it.
  auto cwd = std::make_unique<InDirectory>();
  const std::string not_found = "cannot open Evil\n\tno file 'LuaFiles/Evil.lua'";
  EXPECT_EQ(Eval<std::string>(state, "select(2, pcall(require, 'Evil'))"), not_found);
  EXPECT_EQ(Eval<std::string>(state, "select(2, pcall(dofile, 'Evil.lua'))"), not_found);
  EXPECT_EQ(Eval<std::string>(state, "select(2, loadfile('Evil.lua'))"), not_found);
  // Stock dofile with no argument runs standard input; here the missing name must be an error.
  EXPECT_NE(ErrorOf(state, "dofile()").find("bad argument #1 to 'dofile'"), std::string::npos);
  cwd.reset();
  EXPECT_FALSE(Eval<bool>(state, "evil_ran == true"));
  EXPECT_TRUE(Eval<bool>(state, "package.path == '' and package.cpath == '' and package.loadlib == nil"));
  EXPECT_TRUE(Eval<bool>(state, "package.searchpath == nil and require('ffi').load == nil"));
  // Stock Lua 5.1 has four loaders in this table.
  EXPECT_EQ(Eval<int>(state, "#package.loaders"), 2);

  // What the source holds, they find: dofile returns the file's results.
  EXPECT_EQ(Eval<int>(state, "dofile('Lua/System/Util').loads"), 1);
  // The chunk returns nothing, which compares equal to nil, and "and" makes sure it has run before
  // main_ran is read.
  EXPECT_TRUE(Eval<bool>(state, "loadfile('Lua/Main')() == nil and main_ran"));
  EXPECT_NE(ErrorOf(state, "dofile('Lua/Broken.lua')").find("Lua/Broken.lua:2: broken at two"), std::string::npos);
}

TEST_F(FileSourceTest, FilesMayHoldBytecode) {
  state.DoString("dumped = string.dump(function() bytecode_ran = 42 end)");
  lua_State* L = state.lua();
  lua_getglobal(L, "dumped");
  size_t len = 0;
  const char* bytes = lua_tolstring(L, -1, &len);
  // The length is passed explicitly because bytecode can hold zero bytes, where a plain C string
  // would end.
  auto compiled = std::make_shared<MapSource>(
      std::map<std::string, std::string>{{"Lua/Compiled.lua", std::string(bytes, len)}});
  lua_pop(L, 1);
  // Replaces the fixture's source, so from here on only Lua/Compiled.lua can be found.
  FileSource::Install(compiled);
  state.DoFile("Lua/Compiled.lua");
  EXPECT_EQ(Eval<int>(state, "bytecode_ran"), 42);
  // The function wrapper lets require run as a statement inside the single expression that Eval
  // takes.
  EXPECT_EQ(Eval<int>(state, "(function() require('Lua.Compiled') return bytecode_ran end)()"), 42);
}

TEST_F(FileSourceTest, ClosingTheStateDisposesTheSource) {
  EXPECT_EQ(FileSource::Current(), source);
  // Close drops only the global reference; the fixture's shared_ptr still keeps the source object
  // alive.
  state.Close();
  EXPECT_EQ(FileSource::Current(), nullptr);
}

}  // namespace
}  // namespace engine::lua
