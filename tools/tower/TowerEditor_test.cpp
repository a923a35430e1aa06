// The editor on its own scene: clicks number and clear slots, saves write or refuse, the
// dialogue tells which, and the drop-down switches chapters.
#include "tools/tower/TowerEditor.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetsTesting.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponentTypes.h"
#include "tools/tower/ChapterList.h"
#include "tools/tower/StageList.h"
#include "tools/tower/TowerEditorGlobal.h"

namespace Tower {
namespace {

constexpr const char* kScene = FERRULE_EDITOR_DIR "/Data/Scenes/TowerEditor.json";
constexpr const char* kChapter1 = "TowerEditor/Config/chapter1.txt";
constexpr const char* kExport = "TowerEditor/Config/TowerStageConfig.lua";

// Each test gets a fresh fixture with its own temporary data folder. Chapter files have to be
// written before Open(), because the editor loads chapter 1 while the scene is being instantiated.
class TowerEditorTest : public ::testing::Test {
 protected:
  // Scene data names components by string, so the types must be registered before the first
  // Open().
  static void SetUpTestSuite() {
    engine::UiComponentTypes::RegisterAll();
    TowerEditor::RegisterComponentType();
  }
  void SetUp() override { StageList::dataFolder = dir.root(); }
  // The folder is static state shared with other tests, so it must not keep pointing at a
  // temporary folder that is about to go.
  void TearDown() override { StageList::dataFolder.clear(); }

  void Open() {
    std::ifstream in(kScene);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<engine::GameObject*> roots;
    ASSERT_EQ(engine::SceneData::Instantiate(text, nullptr, roots), "");
    editor = engine::GameObject::Find("Canvas/TowerEditor");
    ASSERT_NE(editor, nullptr);
  }
  engine::GameObject* At(const std::string& path) { return TowerEditorGlobal::GetChild(editor, path); }
  void Click(const std::string& path) { At(path)->GetComponent<engine::Button>()->Press(); }
  void ClickSlot(int s) { Click("tower_stages/goStage" + std::to_string(s) + "/btnStage"); }
  // The label of each slot with a stage, "slot:label".
  std::vector<std::string> Board() {
    std::vector<std::string> out;
    for (int s = 1; s <= 72; ++s) {
      engine::GameObject* label = At("tower_stages/goStage" + std::to_string(s) + "/txtStageId");
      // An inactive label is what marks a slot as empty, whatever text it still holds.
      if (label->activeSelf())
        out.push_back(std::to_string(s) + ":" + label->GetComponent<engine::Text>()->text());
    }
    return out;
  }
  std::string Dialogue() {
    if (!At("goDialogue")->activeSelf()) return "(hidden)";
    return At("goDialogue/txtContent")->GetComponent<engine::Text>()->text();
  }
  std::string File(const char* rel) {
    const std::vector<uint8_t> b = dir.Read(rel);
    return {b.begin(), b.end()};
  }

  // Declared first, so it is destroyed after the other members.
  engine::Player player;
  engine::asset_testing::TempFolder dir;
  engine::GameObject* editor = nullptr;
};

TEST_F(TowerEditorTest, TheBoardHasTwelveColumnsOfSixWithOddColumnsHalfASlotLower) {
  Open();
  auto centre = [&](int s) {
    return At("tower_stages/goStage" + std::to_string(s))->GetComponent<engine::RectTransform>()->anchoredPosition();
  };
  // Negative, as y falls from row to row. The same distance also separates columns, which is why x
  // below subtracts it to move right.
  const float pitch = centre(2).y - centre(1).y;   // rows go down
  ASSERT_LT(pitch, 0.0f);
  for (int s = 1; s <= 72; ++s) {
    const int column = TowerEditorGlobal::PosIdColumnId(s), row = (s - 1) % 6;
    const float x = centre(1).x - pitch * static_cast<float>(column);
    // Slot 8 has column 1 and row 1, so it is expected 1.5 pitches below slot 1 and one pitch to
    // its right.
    const float y = centre(1).y + pitch * (static_cast<float>(row) + (column % 2 != 0 ? 0.5f : 0.0f));
    EXPECT_NEAR(centre(s).x, x, 0.01f) << s;
    EXPECT_NEAR(centre(s).y, y, 0.01f) << s;
  }
  EXPECT_EQ(At("tower_stages/goStage73"), nullptr);
}

TEST_F(TowerEditorTest, ClicksNumberAndClearSlots) {
  Open();
  EXPECT_EQ(Dialogue(), "(hidden)");
  EXPECT_EQ(Board(), std::vector<std::string>{});
  ClickSlot(8);
  ClickSlot(9);
  ClickSlot(15);
  // A new stage takes the chapter number times 100 plus the smallest unused inner id, in click
  // order and not by slot.
  EXPECT_EQ(Board(), (std::vector<std::string>{"8:101", "9:102", "15:103"}));
  ClickSlot(9);   // cleared
  ClickSlot(40);  // the smallest free id again
  // Clearing slot 9 released 102, so slot 40 receives it. The list runs by slot, hence 102 stands
  // after 103.
  EXPECT_EQ(Board(), (std::vector<std::string>{"8:101", "15:103", "40:102"}));
  EXPECT_EQ(At("tower_stages/goStage40")->GetComponent<engine::Image>()->color(), StageList::STAGE_COLOR);
  EXPECT_EQ(At("tower_stages/goStage9")->GetComponent<engine::Image>()->color(), StageList::NOSTAGE_COLOR);
}

TEST_F(TowerEditorTest, ASaveWritesTheChapterAndTheTableAndTheListSwitchesChapters) {
  // Present before the save, so that the exported table must cover a chapter that was never
  // opened.
  dir.Write("TowerEditor/Config/chapter2.txt", "201 3\n202 4\n");
  Open();
  auto* chapters = At("goChapterList")->GetComponent<engine::Dropdown>();
  EXPECT_EQ(chapters->options()[0], "<color=#939393>Chapter 1</color>");
  ClickSlot(8);
  ClickSlot(9);
  Click("goButtons/btnSave");
  EXPECT_EQ(File(kChapter1), "101 8\n102 9\n");
  // Comparing from "AllStageDeps" on leaves out the header and the layout. Slot 3 touches slots 8
  // and 9 on the board, yet 201 lists neither 101 nor 102, since links stay within a chapter.
  EXPECT_EQ(File(kExport).substr(File(kExport).find("AllStageDeps")),
            "AllStageDeps = {\n[101] = {102},\n[102] = {101},\n[201] = {202},\n[202] = {201},\n}\n");
  EXPECT_EQ(Dialogue(), "<color=green>操作成功！</color>\n第1关卡已保存, 关卡配置已重新导出");
  // The refresh after the save turns the entry black and adds its line count; the selection must
  // survive it.
  EXPECT_EQ(chapters->options()[0], "<color=#000000>Chapter 1 (2)</color>");
  EXPECT_EQ(chapters->value(), 0);
  Click("goDialogue/btnOK");
  EXPECT_EQ(Dialogue(), "(hidden)");

  // Another chapter: its file shows, unsaved changes go.
  ClickSlot(30);
  // Dropdown values count from 0, so 1 selects chapter 2.
  chapters->set_value(1);
  EXPECT_EQ(StageList::GetCurChapterId(), 2);
  EXPECT_EQ(Board(), (std::vector<std::string>{"3:201", "4:202"}));
  ClickSlot(5);
  EXPECT_EQ(Board().back(), "5:203");
}

TEST_F(TowerEditorTest, RefusalsAndFailuresLeaveBothFilesAndSayWhy) {
  const struct {
    const char* file;     // chapter 1 as it is before
    // In the first case the clicks add 102 and 103 and then clear 102, leaving inner ids 1 and 3.
    // In the last case the one click clears the only stage, and an empty chapter is refused.
    std::vector<int> clicks;
    const char* dialogue;
  } cases[] = {
      {"101 1\n", {2, 3, 2}, "<color=red>出错了!</color>\n关卡ID必须连续，发现缺失关卡:2"},   // {1, 3}
      {"101 1\n101 2\n102 3\n", {}, "<color=red>出错了!</color>\n关卡ID必须连续，发现缺失关卡:3"},  // {1, 1, 2}
      {"101 1\n", {1}, "<color=red>出错了!</color>\n当前章节下没有配置任何关卡，不可保存"},
  };
  for (const auto& c : cases) {
    dir.Write(kChapter1, c.file);
    // A marker text: an export that ran in spite of the refusal would replace it.
    dir.Write(kExport, "old");
    Open();
    for (int s : c.clicks) ClickSlot(s);
    Click("goButtons/btnSave");
    EXPECT_EQ(Dialogue(), c.dialogue) << c.file;
    EXPECT_EQ(File(kChapter1), c.file);
    EXPECT_EQ(File(kExport), "old");
    // The next Open() finds the editor by path, so the old canvas has to be gone by then.
    engine::GameObject::DestroyImmediate(engine::GameObject::Find("Canvas"));
  }

  // A failed export after the chapter's save: the dialogue shows the failure as plain text,
  // the old table stays.
  std::filesystem::remove(dir.Path(kChapter1));
  // At this point it is the only file for chapter 1. The save itself adds "chapter1.txt", and the
  // export that follows meets two files with one chapter number.
  dir.Write("TowerEditor/Config/chapter01.txt", "101 1\n");
  Open();
  ClickSlot(7);
  engine::ScopedLogCapture capture;
  Click("goButtons/btnSave");
  EXPECT_EQ(Dialogue(),
            "<color=red>出错了!</color>\ntwo chapter files of one chapter number: \"chapter1.txt\" and \"chapter01.txt\"");
  // The board's save came first and is not rolled back when the export fails.
  EXPECT_EQ(File(kChapter1), "101 7\n");
  EXPECT_EQ(File(kExport), "old");
}

TEST_F(TowerEditorTest, LoadStopsAtAMalformedLine) {
  const struct {
    const char* file;
    // Stages read before the bad line stay on the board and nothing after it is read: in the first
    // case 101 is kept and 102 never appears.
    std::vector<std::string> board;
    // The inner id is the remainder by 100, so 300 gives 0 and -101 gives -1, and neither is a
    // stage number. A null warning means that the log is not checked.
    const char* warning;
  } cases[] = {
      {"101 5\nword\n102 6\n", {"5:101"}, "line 2 \"word\": not two fields"},
      {"101 5\n102 73\n103 6\n", {"5:101"}, "line 2 \"102 73\": slot outside 1..72"},
      {"101 0\n", {}, "slot outside 1..72"},
      {"101 5\n1x2 6\n", {"5:101"}, "a field is not a decimal integer"},
      {"300 5\n", {}, "no stage number in the id"},
      {"-101 5\n", {}, "no stage number in the id"},
      {"\xEF\xBB\xBF 101  5 \n", {}, "not two fields"},     // two spaces: three fields
      {"\xEF\xBB\xBF 101 5\t\r\n307 9", {"5:101", "9:307"}, nullptr},  // the chapter part unchecked
  };
  for (const auto& c : cases) {
    dir.Write(kChapter1, c.file);
    // Must exist before Open(), as the load and its warning happen inside that call.
    engine::ScopedLogCapture capture;
    Open();
    EXPECT_EQ(Board(), c.board) << c.file;
    if (c.warning != nullptr) {
      EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, c.warning)) << c.file;
    }
    engine::GameObject::DestroyImmediate(engine::GameObject::Find("Canvas"));
  }
}

TEST_F(TowerEditorTest, AWriteFailureIsShownEscapedAndKeepsTheOldFile) {
  // The data folder's name carries markup; its configuration folder cannot be made.
  const std::string data = dir.Path("a<b>");
  // Replaces the folder chosen in SetUp; TearDown clears this one just the same.
  StageList::dataFolder = data;
  // A plain file occupies the name of the parent folder, so no folder can be created beneath it.
  dir.Write("a<b>/TowerEditor", "a file where the folder should be");
  engine::ScopedLogCapture capture;
  Open();
  ClickSlot(1);
  Click("goButtons/btnSave");
  const std::string shown = Dialogue();
  // rfind with position 0 tests for a prefix, since the rest of the message holds a path that
  // differs from run to run.
  EXPECT_EQ(shown.rfind("<color=red>出错了!</color>\ncannot create ", 0), 0u) << shown;
  EXPECT_NE(shown.find("a＜b＞"), std::string::npos) << shown;
  EXPECT_EQ(File("a<b>/TowerEditor"), "a file where the folder should be");
}

TEST_F(TowerEditorTest, AChapterFileThatIsAFolderIsAnErrorAndStays) {
  // Puts a directory where the chapter file belongs, which makes both reading and replacing it
  // fail.
  std::filesystem::create_directories(dir.Path(kChapter1));
  engine::ScopedLogCapture capture;
  Open();
  // Logged as an error, unlike a malformed line, which gives a warning. The editor still opens
  // with an empty board that takes clicks.
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "chapter1.txt: not a file"));
  EXPECT_EQ(Board(), std::vector<std::string>{});
  ClickSlot(1);
  Click("goButtons/btnSave");
  EXPECT_EQ(Dialogue().rfind("<color=red>出错了!</color>\ncannot replace ", 0), 0u) << Dialogue();
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path(kChapter1)));
  // The failed board save ends the action before the export, so no table appears.
  EXPECT_FALSE(std::filesystem::exists(dir.Path(kExport)));
}

}  // namespace
}  // namespace Tower
