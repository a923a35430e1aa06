// The serialisation hooks of component types: after every field of the document is set and
// before anything wakes; before the writer reads the fields.
#include "engine/core/SceneData.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

std::vector<std::string> g_events;

class Hooked : public Behaviour {
 public:
  int count = 0;
  Handle<Hooked> other;
  int otherCountAtHook = -1;
  int written = 0;
  void AfterLoad() {
    g_events.push_back("after " + gameObject()->name());
    otherCountAtHook = other ? other->count : -1;
  }
  void BeforeWrite() { written = count * 10; }

 protected:
  void Awake() override { g_events.push_back("awake " + gameObject()->name()); }
};

class SceneDataHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    ComponentType::Register<Hooked>("Hooked")
        .Field("count", &Hooked::count)
        .Field("other", &Hooked::other)
        .Field("written", &Hooked::written)
        .AfterDeserialize(&Hooked::AfterLoad)
        .BeforeSerialize(&Hooked::BeforeWrite);
  }
  Player player;
};

TEST_F(SceneDataHooksTest, AfterDeserializeSeesTheWholeDocumentBeforeAnyoneWakes) {
  const char* doc = R"({"objects": [
    {"name": "A", "components": [{"type": "Hooked", "fields": {"count": 1, "other": {"ref": 2}}}]},
    {"name": "B", "id": 2, "components": [{"type": "Hooked", "fields": {"count": 5}}]}]})";
  std::vector<GameObject*> roots;
  ASSERT_EQ(SceneData::Instantiate(doc, nullptr, roots), "");
  EXPECT_EQ(g_events, (std::vector<std::string>{"after A", "after B", "awake A", "awake B"}));
  EXPECT_EQ(roots[0]->GetComponent<Hooked>()->otherCountAtHook, 5);

  // Copies go through the reader too; the writer runs the other hook first.
  g_events.clear();
  GameObject* copy = Object::Instantiate(roots[1]);
  EXPECT_EQ(g_events.front(), "after B");  // named so while it is built
  EXPECT_EQ(copy->GetComponent<Hooked>()->written, 50);
  const nlohmann::json written = SceneData::Write({roots[0]});
  EXPECT_EQ(written["objects"][0]["components"][1]["fields"]["written"], 10);
}

}  // namespace
}  // namespace engine
