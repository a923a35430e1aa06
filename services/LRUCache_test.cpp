/*
 * Drives the cache through short insertion sequences and compares which keys left, in which order,
 * and how many stayed. Most tests use a small wrapper that records each removal and refuses the
 * keys in a set, so a test changes the veto just by assigning that set. The last test runs without
 * a veto and lets a removal listener insert into a second cache of the same type.
 */
#include "services/LRUCache.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace VizodivevidaVavev {
namespace {

using Keys = std::vector<std::string>;

// The delegates capture this, so the object must stay where it was built. The cache member cannot
// be copied, which makes Watched uncopyable too.
struct Watched {
  explicit Watched(int capacity) : cache(capacity) {
    cache.canRemoveCache = [this](const std::string& k, const int&) { return vetoed.count(k) == 0; };
    cache.onRemoveCache = [this](const std::string& k, const int&) { removed.push_back(k); };
  }
  LRUCache<std::string, int> cache;
  std::set<std::string> vetoed;
  Keys removed;
};

TEST(LRUCacheTest, EvictsTheLeastRecentlyUsedSkippingVetoedEntries) {
  struct Case {
    const char* what;
    std::set<std::string> vetoed;
    Keys removed;
    int count;
  };
  // Each row inserts a, b and c at capacity 2, so one entry is over. With a vetoed, the walk from
  // the old end passes a and takes b; with all vetoed, it runs out of candidates and three stay.
  const Case cases[] = {
      {"nothing vetoed", {}, {"a"}, 2},
      {"oldest vetoed", {"a"}, {"b"}, 2},
      {"all vetoed", {"a", "b", "c"}, {}, 3},
      // The entry just inserted is a candidate like any other.
      {"only the new one may go", {"a", "b"}, {"c"}, 2},
  };
  for (const Case& c : cases) {
    Watched w(2);
    w.vetoed = c.vetoed;
    w.cache.Set("a", 1);
    w.cache.Set("b", 2);
    w.cache.Set("c", 3);
    EXPECT_EQ(w.removed, c.removed) << c.what;
    EXPECT_EQ(w.cache.GetCount(), c.count) << c.what;
  }
}

TEST(LRUCacheTest, GetAndSetRefreshRecencyAndAMissChangesNothing) {
  Watched w(2);
  w.cache.Set("a", 1);
  w.cache.Set("b", 2);
  EXPECT_EQ(w.cache.Get("a"), 1);
  EXPECT_EQ(w.cache.Get("zz"), 0);
  w.cache.Set("c", 3);
  // Reading a moved it ahead of b, and the miss on "zz" moved nothing, so b was the oldest when c
  // came in.
  EXPECT_EQ(w.removed, Keys{"b"});
  w.cache.Set("a", 10);  // present: replaced, most recent, nothing grows
  w.cache.Set("d", 4);
  EXPECT_EQ(w.removed, (Keys{"b", "c"}));
  EXPECT_EQ(w.cache.Get("a"), 10);
}

TEST(LRUCacheTest, ShrinksOnlyAtInsertionAfterSetCapacityAndClearTellsEveryEntry) {
  Watched w(4);
  for (const char* k : {"a", "b", "c", "d"}) w.cache.Set(k, 1);
  w.cache.SetCapacity(1);
  EXPECT_EQ(w.cache.GetCount(), 4);
  w.cache.Set("e", 1);
  // The insertion makes five entries against a capacity of 1, so four go in one pass, oldest
  // first, and e stays.
  EXPECT_EQ(w.removed, (Keys{"a", "b", "c", "d"}));

  w.removed.clear();
  w.vetoed = {"e", "f"};
  w.cache.Set("f", 1);
  w.cache.Clear();
  // Compared as sets because Clear walks an unordered map, whose order is unspecified. Both keys
  // are vetoed and still reported.
  EXPECT_EQ(std::set<std::string>(w.removed.begin(), w.removed.end()), (std::set<std::string>{"e", "f"}));
  EXPECT_EQ(w.cache.GetCount(), 0);
  EXPECT_EQ(w.cache.Get("e"), 0);
}

TEST(LRUCacheTest, WorksWithoutDelegatesAndAnInsertionFromAListenerIsSafe) {
  LRUCache<std::string, int> plain(1);
  plain.Set("a", 1);
  plain.Set("b", 2);
  EXPECT_EQ(plain.GetCount(), 1);
  EXPECT_EQ(plain.Get("b"), 2);

  // Two caches of one type share the scratch list; a listener filling the other must not
  // disturb the eviction in progress.
  LRUCache<std::string, int> other(0);
  // Room for three is given first so that a, b and c all fit. Dropping back to 1 then makes the
  // insertion of d evict three at once, with the listener running between the removals.
  LRUCache<std::string, int> first(1);
  Keys removed;
  first.onRemoveCache = [&](const std::string& k, const int&) {
    removed.push_back(k);
    // At capacity 0 the other cache evicts this entry straight away, so it uses the scratch list
    // while the first cache is still working through its own choices.
    other.Set("x" + k, 1);
  };
  first.SetCapacity(3);
  for (const char* k : {"a", "b", "c"}) first.Set(k, 1);
  first.SetCapacity(1);
  first.Set("d", 1);
  EXPECT_EQ(removed, (Keys{"a", "b", "c"}));
  EXPECT_EQ(first.GetCount(), 1);
}

}  // namespace
}  // namespace VizodivevidaVavev
