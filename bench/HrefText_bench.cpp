// The link transform: against its matching alone, and on hostile text against plain text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ui/HrefTextTransform.h"

namespace {

// Times the link transform on three generated strings, each cut to an exact byte length so that
// runs can be compared. The strings are built before the timed loop starts, and Transform holds
// the loop the three transform benchmarks share. The cut falls in the ASCII filler here, so the
// wide comma near the start stays whole.
std::string ChatLine() {
  std::string s = "Meet me at (123，456) with <href=item:1001>Sword</href> and <href=hero:42>Ann</href>. ";
  while (s.size() < 1024) s += "The guild gathers by the river gate tonight, bring potions. ";
  return s.substr(0, 1024);
}

// Each 50-byte block opens two links and closes neither, so matches keep starting without a
// closing tag to end them; 82 blocks make 4,100 bytes, trimmed to 4,096.
std::string Adversarial() {
  std::string s;
  while (s.size() < 4096) s += "<href=a:b:<href=c:: 1234,,,,5678 ||||| 9999 12345 ";
  return s.substr(0, 4096);
}

std::string Plain() {
  std::string s;
  while (s.size() < 4096) s += "The guild gathers by the river gate tonight, bring potions. ";
  return s.substr(0, 4096);
}

void Transform(benchmark::State& state, const std::string& text) {
  // One vector serves every iteration, so its storage can carry over between calls.
  std::vector<LinkData> links;
  for (auto _ : state) benchmark::DoNotOptimize(HrefTextTransform::Transform(text, links));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_HrefTransformChat(benchmark::State& state) { Transform(state, ChatLine()); }
// Same text as the chat transform, so the gap between the two times is the cost beyond matching.
void BM_HrefMatchOnlyChat(benchmark::State& state) {
  const std::string text = ChatLine();
  for (auto _ : state) benchmark::DoNotOptimize(HrefTextTransform::CountMatches(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
void BM_HrefTransformAdversarial4K(benchmark::State& state) { Transform(state, Adversarial()); }
void BM_HrefTransformPlain4K(benchmark::State& state) { Transform(state, Plain()); }

BENCHMARK(BM_HrefTransformChat);
BENCHMARK(BM_HrefMatchOnlyChat);
BENCHMARK(BM_HrefTransformAdversarial4K);
BENCHMARK(BM_HrefTransformPlain4K);

}  // namespace
