// Revealing a 10,000-character text with tags in one long frame, against a plain loop making
// the same CloseSymbols calls and text sets (the offsets and open tags worked out beforehand).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/Text.h"
#include "ui/TextUtility.h"
#include "ui/TypewriterEffect.h"

namespace {

using Pelkar::UI::TextUtility;

// Appends the 62-byte phrase whole until the text holds at least 10,000 bytes: 162 copies, 10,044
// bytes. Since the text never stops inside a phrase, every tag opened is also closed.
std::string TaggedText() {
  std::string text;
  while (text.size() < 10000) text += "<b>Gold</b> and <color=#ffcc00>glory</color>, <i>said</i> he. ";
  return text;
}

void BM_TypewriterRevealFrame(benchmark::State& state) {
  // The player takes ownership of the clock; the raw pointer stays usable for moving time on as
  // long as the player lives.
  auto owned = std::make_unique<engine::ManualClock>();
  engine::ManualClock* clock = owned.get();
  engine::Player player(std::move(owned));
  auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
  auto* tw = label->gameObject()->AddComponent<Pelkar::UI::TypewriterEffect>();
  const std::string text = TaggedText();
  // One frame before the timing keeps the components' first-frame work out of the measurement.
  player.Step(0);
  for (auto _ : state) {
    label->set_text(text);
    tw->Reset();
    clock->Advance(1000);  // every character is due
    player.Step(0.016f);
    // Guards the result: if one frame did not finish the reveal, the time would cover less work
    // than the plain loop does.
    if (tw->isActive()) state.SkipWithError("not all revealed");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TypewriterRevealFrame)->Unit(benchmark::kMillisecond);

void BM_PlainRevealLoop(benchmark::State& state) {
  engine::Player player;
  auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
  const std::string text = TaggedText();
  struct Shown {
    int offset;
    TextUtility::Tags tags;
  };
  std::vector<Shown> steps;
  TextUtility::Tags tags;
  for (int offset = 0; offset < static_cast<int>(text.size());) {
    while (TextUtility::ParseSymbol(text, offset, &tags)) {
    }
    ++offset;  // the text is ASCII
    if (offset > static_cast<int>(text.size())) break;
    // The offset is one past the character just shown, so it is the length of the prefix. For the
    // first letter, "<b>" moves it from 0 to 3 and the increment gives 4: the prefix "<b>G" with
    // the b tag open.
    steps.push_back({offset, tags});
  }
  for (auto _ : state) {
    label->set_text(text);
    for (const Shown& s : steps) label->set_text(TextUtility::CloseSymbols(text, s.offset, s.tags));
    benchmark::DoNotOptimize(label->text().data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PlainRevealLoop)->Unit(benchmark::kMillisecond);

}  // namespace
