// The recycling list's value-changed handler and the UI raycast, against their physical limits.
//
// BM_InfiniteScrollCross/N: the handler of an InfiniteScroll crossing N lines (1 or 20) back
// and forth with an empty script line callback; BM_RawLineCalls/N: the same number of raw
// protected calls of that function with the same two arguments (an item's userdata and the
// line). The "allocs" counter is heap allocations per crossing while scrolling (none wanted).
// BM_RaycastAll: the event system's raycast of all targets at one point over a canvas of
// 1,000 graphics; BM_PlainRectLoop: a plain loop testing the same 1,000 screen rectangles and
// sorting the hits by depth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/lua/Lua.h"
#include "engine/lua/LuaApi.h"
#include "engine/math/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiComponentTypes.h"
#include "scripting/EngineWrap.h"
#include "ui/InfiniteScroll.h"

// -- Allocation counter -----------------------------------------------------------------------

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::GameObject;
using engine::RectTransform;

RectTransform* Rect(GameObject* go, engine::Vector2 size) {
  auto* rt = go->AddComponent<RectTransform>();
  rt->set_sizeDelta(size);
  return rt;
}

// A vertical list of 100,000 lines, 5 in view, pitch 100, on a script state with the engine
// classes bound.
struct ListFixture {
  engine::Player player;
  engine::lua::State state;
  InfiniteScroll* list = nullptr;
  RectTransform* content = nullptr;
  engine::lua::FunctionRef empty;

  ListFixture() {
    engine::UiComponentTypes::RegisterAll();
    EngineWrap::Register(engine::lua::Module(state.lua()).Module("Engine"));
    state.DoString("function empty(item, line) end");
    empty = state.GetFunction("empty");
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* view = GameObject::Create("List", canvas->transform());
    view->SetActive(false);
    Rect(view, {400, 500});
    GameObject* content_go = GameObject::Create("Content", view->transform());
    content = Rect(content_go, {0, 0});
    content->set_anchorMin({0, 1});
    content->set_anchorMax({1, 1});
    content->set_pivot({0.5f, 1});
    RectTransform* item = Rect(GameObject::Create("Item", content_go->transform()), {380, 90});
    item->set_anchorMin({0.5f, 1});
    item->set_anchorMax({0.5f, 1});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->set_content(content);
    list = view->AddComponent<InfiniteScroll>();
    list->cellSize = 90;
    list->spacing = 10;
    view->SetActive(true);
    list->Init(0, 100000, empty);
    player.Step(0.016f);   // the first fill
  }
  void MoveTo(int line) {
    content->set_anchoredPosition({0, static_cast<float>(line) * 100 + 1});
    list->OnValueChanged({0, 0.5f});
  }
};

void BM_InfiniteScrollCross(benchmark::State& st) {
  ListFixture f;
  const int lines = static_cast<int>(st.range(0));
  int at = 1000;
  f.MoveTo(at);
  bool down = true;
  long allocations = 0, crossings = 0;
  for (auto _ : st) {
    at += down ? lines : -lines;
    down = !down;
    const long before = g_allocations.load(std::memory_order_relaxed);
    f.MoveTo(at);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    ++crossings;
  }
  st.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(crossings);
  st.SetItemsProcessed(st.iterations() * lines);
}
BENCHMARK(BM_InfiniteScrollCross)->Arg(1)->Arg(20);

void BM_RawLineCalls(benchmark::State& st) {
  ListFixture f;
  const int lines = static_cast<int>(st.range(0));
  lua_State* L = f.state.lua();
  // The same two arguments the list passes: the item's userdata (made once) and a line.
  f.empty.Push(L);
  const int fn = luaL_ref(L, LUA_REGISTRYINDEX);
  engine::lua::Push(L, f.content->GetChild(0)->gameObject());
  const int item = luaL_ref(L, LUA_REGISTRYINDEX);
  int line = 0;
  for (auto _ : st) {
    for (int i = 0; i < lines; ++i) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, fn);
      lua_rawgeti(L, LUA_REGISTRYINDEX, item);
      lua_pushinteger(L, ++line);
      if (lua_pcall(L, 2, 0, 0) != 0) lua_pop(L, 1);
    }
  }
  luaL_unref(L, LUA_REGISTRYINDEX, fn);
  luaL_unref(L, LUA_REGISTRYINDEX, item);
  st.SetItemsProcessed(st.iterations() * lines);
}
BENCHMARK(BM_RawLineCalls)->Arg(1)->Arg(20);

// -- Raycast ----------------------------------------------------------------------------------

constexpr int kGraphics = 1000;

struct CanvasFixture {
  engine::Player player;
  std::vector<engine::Rect> rects;

  CanvasFixture() {
    engine::UiComponentTypes::RegisterAll();
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::Random rng;
    rng.InitState(7);
    for (int i = 0; i < kGraphics; ++i) {
      GameObject* go = GameObject::Create("G", canvas->transform());
      go->AddComponent<engine::Image>();
      auto* rt = static_cast<RectTransform*>(go->transform());
      rt->set_sizeDelta({100, 100});
      rt->set_anchoredPosition({rng.Range(-640.0f, 640.0f), rng.Range(-360.0f, 360.0f)});
      engine::Rect r;
      engine::GraphicRaycaster::ScreenRect(*rt, nullptr, r);
      rects.push_back(r);
    }
  }
};

void BM_RaycastAll(benchmark::State& st) {
  CanvasFixture f;
  engine::PointerEventData e;
  e.position = {640, 360};
  std::vector<engine::RaycastResult> hits;
  for (auto _ : st) {
    engine::EventSystem::current()->RaycastAll(e, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  st.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_RaycastAll);

void BM_PlainRectLoop(benchmark::State& st) {
  CanvasFixture f;
  struct Hit {
    int index;
    int depth;
  };
  std::vector<Hit> hits;
  const engine::Vector2 point{640, 360};
  for (auto _ : st) {
    hits.clear();
    for (int i = 0; i < kGraphics; ++i)
      if (f.rects[i].Contains(point)) hits.push_back({i, i});
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
    benchmark::DoNotOptimize(hits.data());
  }
  st.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_PlainRectLoop);

}  // namespace
