// Archive probe and extraction: real 7z and zip archives, hostile entries, damage, links.
#include "delivery/Uncompress.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "delivery/ArchiveTesting.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using delivery_testing::ArchiveBuilder;
using engine::asset_testing::TempFolder;

// Builds 7z and zip archives in memory, unpacks them into a temporary folder and compares what
// lies on disk afterwards with what should. A test adds entries to an ArchiveBuilder, passes the
// bytes to Uncompress, then checks the result code, the captured log and the tree, read back
// through Listing and Text. The fixture puts a bystander folder next to the target, so a write
// that leaves the target shows up in ExpectOutsideUntouched. That check counts entries, so a test
// that adds anything else beside the target cannot call it while the extra entry is there.
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Every path below root, relative, sorted: what an extraction left behind.
std::vector<std::string> Listing(const std::string& root) {
  std::vector<std::string> out;
  // A missing root gives an empty list; the directory iterator would throw on it.
  if (!fs::exists(root)) return out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    out.push_back(fs::relative(e.path(), root).string());
  }
  // Directory iteration has no defined order, so the comparisons with literal lists need the sort.
  // It goes by bytes: upper case, then lower case, then non-ASCII names.
  std::sort(out.begin(), out.end());
  return out;
}

// A target "patches" folder beside an "outside" folder holding a file that must never change.
class UncompressTest : public testing::Test {
 protected:
  void SetUp() override {
    m_dir.Write("outside/secret.txt", "keep me");
    // The target exists but is empty, so a test can tell "nothing written" by an empty Listing.
    fs::create_directories(target());
  }
  std::string target() const { return m_dir.Path("patches"); }
  std::string outside() const { return m_dir.Path("outside"); }
  // Looks for escapes in two ways: the outside folder still holds just its one file with the old
  // text, and the root holds nothing new.
  void ExpectOutsideUntouched() const {
    EXPECT_EQ(Listing(outside()), std::vector<std::string>{"secret.txt"});
    EXPECT_EQ(Text(m_dir.Read("outside/secret.txt")), "keep me");
    // The 3 are "outside", "outside/secret.txt" and "patches" itself. With two entries in the
    // target the root must list five; a sixth would be a file written beside the target.
    EXPECT_EQ(Listing(m_dir.root()).size(), Listing(target()).size() + 3)
        << "something appeared beside the target";
  }

  TempFolder m_dir;
  engine::ScopedLogCapture m_log;
};

TEST_F(UncompressTest, CountsFilesButNotFolders) {
  ArchiveBuilder b;
  b.Dir("AssetBundle").File("AssetBundle/AssetBundle", "m").File("AssetBundle/ui", "u");
  b.Dir("LuaFiles").File("LuaFiles/Booter.lua", "").File("assetlist.txt", "a");
  // Four files: the two under AssetBundle, the empty Booter.lua and assetlist.txt. An empty file
  // counts, the two folder entries do not.
  EXPECT_EQ(Uncompress::getTotalFilesNum(b.Build7z()), 4);
  // A readable archive without entries gives 0, which keeps it apart from the -1 of an unreadable
  // one.
  EXPECT_EQ(Uncompress::getTotalFilesNum(ArchiveBuilder().Build7z()), 0);
}

TEST_F(UncompressTest, ProbeRefusesWhatIsNotA7zArchive) {
  const std::vector<uint8_t> good = ArchiveBuilder().File("a", "x").Build7z();
  // In turn: no bytes at all, text without a signature, a valid archive of the other format, and a
  // 7z cut in half. 7z keeps its entry headers at the end, so the cut one still has its signature
  // but has lost its list of files.
  const std::vector<std::vector<uint8_t>> bad = {
      {},
      {'n', 'o', 't', ' ', '7', 'z'},
      ArchiveBuilder().File("a", "x").BuildZip(),
      std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
  };
  for (const auto& bytes : bad) {
    EXPECT_LT(Uncompress::getTotalFilesNum(bytes), 0) << bytes.size() << " bytes";
    // The probe and the extraction must agree: bytes that cannot be counted cannot be unpacked
    // either.
    EXPECT_EQ(Uncompress::Decompress7zBuffer(bytes, target() + "/"), Uncompress::kUnreadable);
  }
  EXPECT_TRUE(Listing(target()).empty());
}

TEST_F(UncompressTest, UnpacksFullPathsAndCountsFiles) {
  ArchiveBuilder b;
  b.Dir("AssetBundle").File("AssetBundle/AssetBundle", "manifest");
  b.File("LuaFiles/System/SystemSetting.lua", "SYS=\"1\"");  // folders made as needed
  b.File("sounds/empty.ogg", "").File("中文/名字.txt", "unicode");
  b.Dir("emptyfolder");
  // The archive mixes folders with and without an entry of their own: LuaFiles/System and sounds
  // exist only as parts of file paths, emptyfolder only as a folder entry.
  std::atomic<int32_t> done{0};
  ASSERT_EQ(Uncompress::Decompress7zBuffer(b.Build7z(), target() + "/", &done),
            Uncompress::kSuccess);
  // The counter ends at the number of files, the same measure getTotalFilesNum uses, so progress
  // can reach its total; the entries for AssetBundle and emptyfolder add nothing.
  EXPECT_EQ(done.load(), 4);
  EXPECT_EQ(Text(m_dir.Read("patches/AssetBundle/AssetBundle")), "manifest");
  EXPECT_EQ(Text(m_dir.Read("patches/LuaFiles/System/SystemSetting.lua")), "SYS=\"1\"");
  EXPECT_EQ(Text(m_dir.Read("patches/中文/名字.txt")), "unicode");
  EXPECT_EQ(fs::file_size(m_dir.Path("patches/sounds/empty.ogg")), 0u);
  EXPECT_TRUE(fs::is_directory(m_dir.Path("patches/emptyfolder")));
  // The full listing also proves that no temporary file stayed behind after the renames.
  EXPECT_EQ(Listing(target()),
            (std::vector<std::string>{"AssetBundle", "AssetBundle/AssetBundle", "LuaFiles",
                                      "LuaFiles/System", "LuaFiles/System/SystemSetting.lua",
                                      "emptyfolder", "sounds", "sounds/empty.ogg", "中文",
                                      "中文/名字.txt"}));
  ExpectOutsideUntouched();
}

TEST_F(UncompressTest, LaterArchiveReplacesFilesAndKeepsOthers) {
  // The target is given without a trailing slash here and with one in other tests; both forms must
  // work.
  ASSERT_EQ(
      Uncompress::Decompress7zBuffer(
          ArchiveBuilder().File("a.txt", "old and long").File("b.txt", "b").Build7z(), target()),
      Uncompress::kSuccess);
  ASSERT_EQ(
      Uncompress::Decompress7zBuffer(ArchiveBuilder().File("a.txt", "new").Build7z(), target()),
      Uncompress::kSuccess);
  // The new text is shorter than the old, so a file overwritten in place without being cut would
  // read "new and long".
  EXPECT_EQ(Text(m_dir.Read("patches/a.txt")), "new");
  EXPECT_EQ(Text(m_dir.Read("patches/b.txt")), "b");
}

TEST_F(UncompressTest, ModesOfTheArchiveAreNotRestored) {
  ArchiveBuilder b;
  // One entry asks for the set-user-id bit and full access, the other for no access at all.
  b.File("setuid", "x", 04777).File("locked", "y", 0000);
  ASSERT_EQ(Uncompress::Decompress7zBuffer(b.Build7z(), target()), Uncompress::kSuccess);
  struct stat st {};
  ASSERT_EQ(::stat(m_dir.Path("patches/setuid").c_str(), &st), 0);
  // 07000 covers the set-user-id, set-group-id and sticky bits, 0111 the execute bits; none of
  // them may come over from the archive's 04777.
  EXPECT_EQ(st.st_mode & 07000, 0u);
  EXPECT_EQ(st.st_mode & 0111, 0u);
  // Unpacking over a file the archive once made unreadable still works.
  ASSERT_EQ(Uncompress::Decompress7zBuffer(b.Build7z(), target()), Uncompress::kSuccess);
  EXPECT_EQ(Text(m_dir.Read("patches/locked")), "y");
}

// Each hostile archive starts with a good file: the whole archive is refused before anything is
// written, so not even that file appears.
TEST_F(UncompressTest, HostileEntriesAreRefusedAndChangeNothing) {
  // Some cases below capture this path and the fixture by reference, which holds because they run
  // inside this test.
  const std::string abs_target = outside() + "/abs.txt";
  // Each case adds just its hostile entries. "a/b/../../../outside/x" goes down two folders and up
  // three, so it ends beside the target; the backslash case shows that both separators split a
  // name. An entry that uses the extractor's own temporary naming is refused too, even though it
  // would land inside the target.
  const std::vector<std::pair<const char*, std::function<void(ArchiveBuilder&)>>> cases = {
      {"traversal", [](ArchiveBuilder& b) { b.File("../outside/secret.txt", "owned"); }},
      {"deep traversal", [](ArchiveBuilder& b) { b.File("a/b/../../../outside/x", "owned"); }},
      {"backslash traversal", [](ArchiveBuilder& b) { b.File("..\\outside\\x", "owned"); }},
      {"parent folder", [](ArchiveBuilder& b) { b.Dir(".."); }},
      {"absolute", [&](ArchiveBuilder& b) { b.File(abs_target, "owned"); }},
      {"drive letter", [](ArchiveBuilder& b) { b.File("C:/x", "owned"); }},
      {"file named as a folder", [](ArchiveBuilder& b) { b.File("sub/.", "owned"); }},
      {"temporary name", [](ArchiveBuilder& b) { b.File("d/.ferrule-extract-2", "x"); }},
      {"symlink out", [&](ArchiveBuilder& b) { b.Symlink("lnk", outside()); }},
      {"symlink then through it",
       [&](ArchiveBuilder& b) { b.Symlink("lnk", outside()).File("lnk/x", "owned"); }},
      {"relative symlink", [](ArchiveBuilder& b) { b.Symlink("up", ".."); }},
      {"char device", [](ArchiveBuilder& b) { b.CharDevice("tty"); }},
      {"fifo", [](ArchiveBuilder& b) { b.Fifo("pipe"); }},
  };
  for (const auto& [what, add] : cases) {
    SCOPED_TRACE(what);
    ArchiveBuilder b;
    // The bad entry sits between two good ones, so neither its place in the archive nor the
    // entries around it may let a file through.
    b.File("good.txt", "fine");
    add(b);
    b.File("after.txt", "fine");
    // Cleared for each case, otherwise the error of an earlier case would satisfy the log check of
    // a later one.
    m_log.Clear();
    std::atomic<int32_t> done{0};
    EXPECT_EQ(Uncompress::Decompress7zBuffer(b.Build7z(), target(), &done),
              Uncompress::kRefusedEntry);
    // Zero shows that the refusal came before the first file was counted, not after good.txt had
    // been written and taken back.
    EXPECT_EQ(done.load(), 0);
    EXPECT_TRUE(Listing(target()).empty());
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::Error, "archive entry refused"));
    ExpectOutsideUntouched();
  }
}

// The format has no hard links: the writer stores such an entry as an empty file, which must
// land inside as a file of its own, never as a second name of the file it pointed at.
TEST_F(UncompressTest, HardLinkEntriesNeverLinkOutside) {
  const std::string secret = outside() + "/secret.txt";
  ArchiveBuilder b;
  b.Hardlink("hl", secret).Hardlink("hl2", "../outside/secret.txt");
  for (const auto& bytes : {b.Build7z(), b.BuildZip()}) {
    // Tells the formats apart by building the 7z again, so it relies on the builder giving the
    // same bytes each time. If it did not, the 7z would go to the zip helper and the test would
    // fail with kUnreadable.
    const bool seven_z = bytes == b.Build7z();
    const int32_t result = seven_z ? Uncompress::Decompress7zBuffer(bytes, target())
                                   : Uncompress::DecompressBuffer(bytes, target());
    // Either outcome is accepted: the entry unpacked as a separate file, or the archive refused.
    // Other results fail.
    if (result == Uncompress::kSuccess) {
      for (const char* name : {"hl", "hl2"}) {
        struct stat st {};
        // lstat looks at the name itself, so a symbolic link would show as a link and not as the
        // file behind it. A hard link to the secret would have a link count of 2.
        ASSERT_EQ(::lstat((target() + "/" + name).c_str(), &st), 0) << name;
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_nlink, 1u);
      }
    } else {
      EXPECT_EQ(result, Uncompress::kRefusedEntry);
    }
    ExpectOutsideUntouched();
  }
}

// Links already inside the target (left by anything but us) are never written through: the
// link itself gives way to a real folder.
TEST_F(UncompressTest, LinksAlreadyInTheTargetAreNotFollowed) {
  // Without the replacement of the link, AssetBundle/ui would be created as outside/ui.
  fs::create_directory_symlink(outside(), target() + "/AssetBundle");
  ASSERT_EQ(Uncompress::Decompress7zBuffer(
                ArchiveBuilder().File("AssetBundle/ui", "bundle").Build7z(), target()),
            Uncompress::kSuccess);
  EXPECT_FALSE(fs::is_symlink(target() + "/AssetBundle"));
  EXPECT_EQ(Text(m_dir.Read("patches/AssetBundle/ui")), "bundle");
  ExpectOutsideUntouched();

  // A link in a file's place is replaced by the file; its target stays as it was.
  fs::create_symlink(outside() + "/secret.txt", target() + "/assetlist.txt");
  // Here the link is the last part of the path. Opening it for writing would overwrite secret.txt,
  // while a rename over it replaces the link itself.
  ASSERT_EQ(Uncompress::Decompress7zBuffer(ArchiveBuilder().File("assetlist.txt", "list").Build7z(),
                                           target()),
            Uncompress::kSuccess);
  EXPECT_FALSE(fs::is_symlink(target() + "/assetlist.txt"));
  EXPECT_EQ(Text(m_dir.Read("patches/assetlist.txt")), "list");
  ExpectOutsideUntouched();
}

// A target reached through a link is fine: the link is resolved once, before anything else.
TEST_F(UncompressTest, TargetPathMayHoldALink) {
  fs::create_directory_symlink(target(), m_dir.Path("alias"));
  // Links below the target are replaced, but one on the way to it is the caller's choice and is
  // followed: a/b appears in patches.
  EXPECT_EQ(Uncompress::Decompress7zBuffer(ArchiveBuilder().File("a/b", "x").Build7z(),
                                           m_dir.Path("alias") + "/"),
            Uncompress::kSuccess);
  EXPECT_EQ(Text(m_dir.Read("patches/a/b")), "x");
  // Removes the link only, not the folder it points to.
  fs::remove(m_dir.Path("alias"));
}

// Damaged data is found while unpacking: the damaged file never replaces the old one, and no
// temporary file is left behind.
TEST_F(UncompressTest, DamagedArchiveFailsAndKeepsOldFiles) {
  m_dir.Write("patches/data.bin", "old");
  std::string payload;
  // Builds varied text, "0,7919,5831,...", so that the packed stream is long enough to reach past
  // the bytes damaged below. The largest product, 19999 * 7919, still fits an int.
  for (int i = 0; i < 20000; ++i) payload += std::to_string(i * 7919 % 10007) + ",";
  std::vector<uint8_t> bytes = ArchiveBuilder().File("data.bin", payload).Build7z();
  // The damage below leaves the headers alone, so the archive can be listed and the fault shows
  // only while data is unpacked.
  ASSERT_EQ(Uncompress::getTotalFilesNum(bytes), 1);
  // The fixed 7z start header takes the first 32 bytes and packed data follows it. XOR with a
  // nonzero value changes every byte it touches, whatever the byte was.
  for (size_t i = 64; i < 96; ++i) bytes[i] ^= 0x5A;  // inside the packed stream
  const int32_t result = Uncompress::Decompress7zBuffer(bytes, target());
  EXPECT_NE(result, Uncompress::kSuccess);
  // The error names the entry that failed, so the log's reader knows which file is damaged.
  EXPECT_TRUE(m_log.Contains(engine::LogLevel::Error, "data.bin"));
  EXPECT_EQ(Text(m_dir.Read("patches/data.bin")), "old");
  EXPECT_EQ(Listing(target()), std::vector<std::string>{"data.bin"});
}

TEST_F(UncompressTest, DamageInALaterEntryLeavesNothingOfTheArchive) {
  m_dir.Write("patches/a.txt", "old");
  std::string payload;
  for (int i = 0; i < 20000; ++i) payload += std::to_string(i * 7919 % 10007) + ",";
  // Three good entries come before the damaged one, so by the time the fault is found there is
  // already work to undo: a replacement, a new folder and a file in it.
  std::vector<uint8_t> zip =
      ArchiveBuilder().File("a.txt", "new").Dir("d").File("d/b.txt", "b").File("data.bin", payload).BuildZip();
  const std::string bytes(zip.begin(), zip.end());
  // A zip holds each name twice, in the header before the data and in the central directory at the
  // end. The first match is the one before the data.
  const size_t at = bytes.find("data.bin");
  ASSERT_NE(at, std::string::npos);
  // Starting 100 bytes on skips the rest of the local header, so the entry itself still reads as
  // valid.
  for (size_t i = at + 100; i < at + 132; ++i) zip[i] ^= 0x5A;  // inside its packed data
  EXPECT_EQ(Uncompress::DecompressBuffer(zip, target()), Uncompress::kUnreadable);
  EXPECT_EQ(Text(m_dir.Read("patches/a.txt")), "old");
  // Folder d is gone as well: folders made for a failed extraction are removed with its files.
  EXPECT_EQ(Listing(target()), std::vector<std::string>{"a.txt"});  // no temporary file either
}

TEST_F(UncompressTest, ArchivesUnpackingPastTheCapFailAndWriteNothing) {
  m_dir.Write("patches/a.bin", "old");
  ArchiveBuilder b;
  // Each file alone is below the cap; only their sum of 2000 bytes passes it.
  b.File("a.bin", std::string(1000, 'a')).Dir("sub").File("sub/b.bin", std::string(1000, 'b'));
  const std::vector<uint8_t> seven_z = b.Build7z();
  const std::vector<uint8_t> zip = b.BuildZip();
  // 1999 is one byte too few and 2000 below is exactly enough, so the cap is the largest total
  // allowed.
  EXPECT_EQ(Uncompress::Decompress7zBuffer(seven_z, target(), nullptr, {}, 1999), Uncompress::kUnreadable);
  EXPECT_EQ(Uncompress::DecompressBuffer(zip, target(), 1999), Uncompress::kUnreadable);
  EXPECT_TRUE(m_log.Contains(engine::LogLevel::Error, "unpacks to more than 1999 bytes"));
  EXPECT_EQ(Text(m_dir.Read("patches/a.bin")), "old");
  EXPECT_EQ(Listing(target()), std::vector<std::string>{"a.bin"});
  EXPECT_EQ(Uncompress::Decompress7zBuffer(seven_z, target(), nullptr, {}, 2000), Uncompress::kSuccess);
  EXPECT_EQ(Text(m_dir.Read("patches/sub/b.bin")), std::string(1000, 'b'));
  ExpectOutsideUntouched();
}

TEST_F(UncompressTest, UnwritableTargetFails) {
  m_dir.Write("file", "x");
  // The target itself is a file, so it can be neither used nor made as a folder.
  EXPECT_EQ(
      Uncompress::Decompress7zBuffer(ArchiveBuilder().File("a", "x").Build7z(), m_dir.Path("file")),
      Uncompress::kWriteFailed);
  // The same one level up: a parent of the target is a file.
  EXPECT_EQ(Uncompress::Decompress7zBuffer(ArchiveBuilder().File("a", "x").Build7z(),
                                           m_dir.Path("file/sub/")),
            Uncompress::kWriteFailed);
  // A file where the archive wants a folder.
  m_dir.Write("patches/LuaFiles", "x");
  // Unlike a link, a regular file in the way of a folder is not removed; the extraction fails and
  // the file keeps its text.
  EXPECT_EQ(Uncompress::Decompress7zBuffer(ArchiveBuilder().File("LuaFiles/a.lua", "x").Build7z(),
                                           target()),
            Uncompress::kWriteFailed);
  EXPECT_EQ(Text(m_dir.Read("patches/LuaFiles")), "x");
}

TEST_F(UncompressTest, StopRequestEndsBeforeWriting) {
  std::stop_source stop;
  // Requested before the call, so the result does not depend on timing.
  stop.request_stop();
  EXPECT_EQ(Uncompress::Decompress7zBuffer(ArchiveBuilder().File("a", "x").Build7z(), target(),
                                           nullptr, stop.get_token()),
            Uncompress::kStopped);
  EXPECT_TRUE(Listing(target()).empty());
}

TEST_F(UncompressTest, ZipHelpersUnpackFromMemoryAndFromAFile) {
  ArchiveBuilder b;
  b.Dir("d").File("d/a.txt", "alpha").File("b.txt", "beta");
  const std::vector<uint8_t> zip = b.BuildZip();
  // Neither mem nor file exists yet under the target: the helpers make the output folder
  // themselves.
  EXPECT_EQ(Uncompress::DecompressBuffer(zip, target() + "/mem/"), Uncompress::kSuccess);
  EXPECT_EQ(Text(m_dir.Read("patches/mem/d/a.txt")), "alpha");
  // The zip lives in a second temporary folder, since an extra file in m_dir would upset the count
  // in ExpectOutsideUntouched.
  TempFolder elsewhere;
  const std::string file = elsewhere.Write("in.zip", zip);
  EXPECT_EQ(Uncompress::DoDecompression(file, target() + "/file"), Uncompress::kSuccess);
  EXPECT_EQ(Text(m_dir.Read("patches/file/b.txt")), "beta");
  // The result is logged once per call at debug level, on success and, as checked further down, on
  // failure too.
  EXPECT_EQ(m_log.Lines(engine::LogLevel::Debug),
            (std::vector<std::string>{"decompress: 1", "decompress: 1"}));

  m_log.Clear();
  EXPECT_EQ(Uncompress::DoDecompression(elsewhere.Path("missing.zip"), target()),
            Uncompress::kUnreadable);
  // The zip helpers do not accept a 7z, just as the 7z calls do not accept a zip.
  EXPECT_EQ(Uncompress::DecompressBuffer(b.Build7z(), target() + "/7z"), Uncompress::kUnreadable);
  EXPECT_EQ(
      Uncompress::DecompressBuffer(ArchiveBuilder().File("../x", "owned").BuildZip(), target()),
      Uncompress::kRefusedEntry);
  EXPECT_EQ(Uncompress::DecompressBuffer(ArchiveBuilder().Symlink("l", "/").BuildZip(), target()),
            Uncompress::kRefusedEntry);
  // One line per call, in order: missing file, wrong format, path traversal, symbolic link.
  EXPECT_EQ(m_log.Lines(engine::LogLevel::Debug),
            (std::vector<std::string>{"decompress: -1", "decompress: -1", "decompress: -2",
                                      "decompress: -2"}));
  ExpectOutsideUntouched();
}

}  // namespace
