// A recycling scroll list: a vertical scroll view whose few cells, copies of one template,
// show any number of items, each rebuilt when it shows another item.
//
//   auto* list = view->AddComponent<engine::RecyclingScrollView>();   // a ScrollRect on view
//   list->set_cellTemplate(cell);                 // a child of the content; its height is the pitch
//   list->onItemRebuild = [](engine::GameObject* cell, int index) { ... };
//   list->set_totalCount(500);
//   list->RefillCells(0);                         // item 0 at the top, every cell rebuilt
//
// Cells are made only by RefillCells (enough to cover the viewport and one more); scrolling
// moves them and calls onItemRebuild for each cell that shows a new item.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"

namespace engine {

class ScrollRect;

class RecyclingScrollView : public Behaviour {
 public:
  // The delegate type the scripts see for the rebuild callback.
  struct OnItemRebuild {
    using Signature = void(GameObject* item, int index);
  };

  RecyclingScrollView() = default;
  ~RecyclingScrollView() override;

  RectTransform* cellTemplate() const { return m_template.get(); }
  void set_cellTemplate(RectTransform* cell) { m_template = cell; }
  int totalCount() const { return m_total; }
  // Negative counts are 0; the content's height follows.
  void set_totalCount(int count);
  // The cells; item i is shown by cell i mod the number of cells in use.
  const std::vector<Handle<RectTransform>>& cells() const { return m_cells; }
  int firstIndex() const { return m_first; }

  // Puts item index at the top (clamped to the list) and rebuilds every cell.
  void RefillCells(int index);

  std::function<void(GameObject*, int)> onItemRebuild;

  static void RegisterComponentType();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Scrolled();
  void Place(int first, bool rebuild_all);
  float Pitch() const;

  Handle<RectTransform> m_template;
  int m_total = 0;
  std::vector<Handle<RectTransform>> m_cells;
  std::vector<int> m_shown;
  int m_first = 0;
  int m_in_use = 0;   // cells the last refill shows
  Handle<ScrollRect> m_scroll;
  int m_listener = 0;
};

}  // namespace engine
