/*
 * Eight threads ask for the first instance of a type that counts its constructions; the count must
 * end at one and every thread must have seen the same address.
 */
#include "services/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace VizodivevidaVavev {
namespace {

std::atomic<int> g_made{0};

class Counted : public Singleton<Counted> {
 public:
  Counted() { g_made.fetch_add(1); }
};

TEST(SingletonTest, FirstUseFromManyThreadsMakesOneInstance) {
  std::vector<std::thread> threads;
  std::vector<Counted*> seen(8, nullptr);
  // Each thread writes only its own element of a vector already at full size, so no lock is
  // needed.
  for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &Counted::Instance(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(g_made.load(), 1);
  for (Counted* p : seen) EXPECT_EQ(p, &Counted::Instance());
}

}  // namespace
}  // namespace VizodivevidaVavev
