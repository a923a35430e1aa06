/*
 * Checks that handles follow an object's lifetime, that ids and object equality tell objects
 * apart, and that a log capture records text with its context.
 */
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Object's constructor is protected, so the tests need a subclass to create one.
class Thing : public Object {
 public:
  explicit Thing(std::string name) : Object(std::move(name)) {}
};

TEST(ObjectTest, HandleReadsAsNoneOnceTheObjectIsGone) {
  auto thing = std::make_unique<Thing>("a");
  Handle<Thing> h = thing.get();
  // The upcast copy shares the same cell, so clearing it would empty both handles.
  Handle<Object> base = h;
  EXPECT_EQ(h.get(), thing.get());
  EXPECT_TRUE(h == base);
  EXPECT_FALSE(h == nullptr);
  // Deleting directly, without DestroyImmediate, relies on Object's destructor to clear the cell.
  thing.reset();
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_TRUE(h == nullptr);
  EXPECT_TRUE(h == Handle<Thing>());  // dead equals none
}

TEST(ObjectTest, InstanceIdsAreUnique) {
  Thing a("a"), b("b");
  EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
  EXPECT_FALSE(ObjectEquals(&a, &b));
  EXPECT_TRUE(ObjectEquals(&a, &a));
  EXPECT_TRUE(ObjectEquals(nullptr, nullptr));
}

TEST(LogTest, CaptureSeesEntriesWithContext) {
  ScopedLogCapture capture;
  Thing t("Hero");
  Log::Error("boom", &t);
  Log::Debug("quiet");
  ASSERT_EQ(capture.entries().size(), 2u);
  EXPECT_EQ(capture.entries()[0].context, "Hero");
  // The debug line counts among the two entries but is filtered out here by level.
  EXPECT_EQ(capture.Lines(LogLevel::Error), std::vector<std::string>{"boom"});
}

}  // namespace
}  // namespace engine
