#include "engine/ui/RecyclingScrollView.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiComponentTypes.h"

namespace engine {
namespace {

TEST(RecyclingScrollViewTest, CellsAreMadeOnlyByTheRefillAndRebuiltAsTheyShowNewItems) {
  UiComponentTypes::RegisterAll();
  Player player;
  GameObject* view = GameObject::Create("View");
  view->AddComponent<RectTransform>()->set_sizeDelta({200, 250});
  auto* content = GameObject::Create("Content", view->transform())->AddComponent<RectTransform>();
  content->set_anchorMin({0, 1});
  content->set_anchorMax({1, 1});
  content->set_pivot({0.5f, 1});
  auto* cell = GameObject::Create("Cell", content->transform())->AddComponent<RectTransform>();
  cell->set_anchorMin({0.5f, 1});
  cell->set_anchorMax({0.5f, 1});
  cell->set_pivot({0.5f, 1});
  cell->set_sizeDelta({200, 100});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->set_content(content);
  scroll->set_horizontal(false);
  auto* list = view->AddComponent<RecyclingScrollView>();
  list->set_cellTemplate(cell);
  std::vector<int> rebuilt;
  list->onItemRebuild = [&](GameObject*, int index) { rebuilt.push_back(index); };
  player.Step(1.0f / 30);   // Start: listening

  list->set_totalCount(40);
  EXPECT_FLOAT_EQ(content->sizeDelta().y, 4000);
  list->RefillCells(0);
  EXPECT_EQ(rebuilt, (std::vector<int>{0, 1, 2, 3}));   // ceil(250 / 100) + 1 cells
  EXPECT_EQ(content->childCount(), 5);                     // the hidden template and 4 cells
  EXPECT_FALSE(cell->gameObject()->activeSelf());

  // Two items down: only the two cells that show new items are rebuilt, none is made.
  rebuilt.clear();
  content->set_anchoredPosition({0, 210});
  player.Step(1.0f / 30);
  EXPECT_EQ(list->firstIndex(), 2);
  EXPECT_EQ(rebuilt, (std::vector<int>{4, 5}));
  EXPECT_EQ(content->childCount(), 5);
  // Refill from near the end: clamped so the last cell holds the last item.
  rebuilt.clear();
  list->RefillCells(39);
  EXPECT_EQ(rebuilt, (std::vector<int>{36, 37, 38, 39}));
}

}  // namespace
}  // namespace engine
