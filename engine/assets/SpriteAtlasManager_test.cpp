// The atlas request event: answering, no listener, removal and isolation of failing listeners.
#include "engine/assets/SpriteAtlasManager.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// atlasRequested is static and outlives each test, so a listener left behind would also be asked
// in the next one. Tests therefore add theirs through Add, which records the id for TearDown.
class SpriteAtlasManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // An id the test has already removed is still in m_ids; RemoveListener only returns false for
    // it.
    for (int id : m_ids) SpriteAtlasManager::atlasRequested.RemoveListener(id);
    // Fails when a test called AddListener directly and left its listener in place.
    EXPECT_EQ(SpriteAtlasManager::atlasRequested.listenerCount(), 0);
  }
  int Add(SpriteAtlasManager::Listener listener) {
    const int id = SpriteAtlasManager::atlasRequested.AddListener(std::move(listener));
    m_ids.push_back(id);
    return id;
  }

  // The tests compare only the address of this atlas; its pixels play no part.
  SpriteAtlas m_icons{"icons", std::make_unique<Texture2D>(2, 2)};
  std::vector<int> m_ids;
};

TEST_F(SpriteAtlasManagerTest, ListenerAnswersWithTheAtlas) {
  std::vector<std::string> asked;
  SpriteAtlasManager::AtlasCallback later;
  Add([&](const std::string& name, SpriteAtlasManager::AtlasCallback done) {
    asked.push_back(name);
    later = std::move(done);  // answered after the raise, as an async load would
  });
  std::vector<SpriteAtlas*> got;
  SpriteAtlasManager::RequestAtlas("icons", [&](SpriteAtlas* atlas) { got.push_back(atlas); });
  EXPECT_EQ(asked, std::vector<std::string>{"icons"});
  // The listener ran to its end without answering, which counts as a promise to answer later, so
  // no nullptr is sent in the meantime.
  EXPECT_TRUE(got.empty());
  later(&m_icons);
  EXPECT_EQ(got, std::vector<SpriteAtlas*>{&m_icons});
}

TEST_F(SpriteAtlasManagerTest, NoListenerAnswersNull) {
  std::vector<SpriteAtlas*> got;
  SpriteAtlasManager::RequestAtlas("icons", [&](SpriteAtlas* atlas) { got.push_back(atlas); });
  // Exactly one nullptr, and already there when RequestAtlas returns.
  EXPECT_EQ(got, std::vector<SpriteAtlas*>{nullptr});

  // A removed listener is no longer asked.
  int calls = 0;
  const int id = Add([&](const std::string&, SpriteAtlasManager::AtlasCallback) { ++calls; });
  EXPECT_TRUE(SpriteAtlasManager::atlasRequested.RemoveListener(id));
  // The id was used up by the first removal, so the second finds nothing.
  EXPECT_FALSE(SpriteAtlasManager::atlasRequested.RemoveListener(id));
  got.clear();
  SpriteAtlasManager::RequestAtlas("icons", [&](SpriteAtlas* atlas) { got.push_back(atlas); });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(got, std::vector<SpriteAtlas*>{nullptr});

  // An empty listener is refused; an empty callback is tolerated.
  ScopedLogCapture capture;
  EXPECT_EQ(SpriteAtlasManager::atlasRequested.AddListener({}), -1);
  EXPECT_NO_THROW(SpriteAtlasManager::RequestAtlas("icons", {}));
  // Only the refused listener leaves an error line; the request with an empty callback adds none,
  // although no listener is there to take it.
  EXPECT_EQ(capture.Lines(LogLevel::Error),
            std::vector<std::string>{"SpriteAtlasManager.atlasRequested: cannot add an empty listener"});
}

TEST_F(SpriteAtlasManagerTest, AThrowingListenerIsLoggedAndTheOthersRun) {
  std::vector<std::string> order;
  // The answering listener stands between two failing ones, so the test sees both that a failure
  // doesn't stop later listeners and that an earlier answer survives a later failure.
  Add([&](const std::string&, SpriteAtlasManager::AtlasCallback) {
    order.push_back("first");
    throw std::runtime_error("no such bundle");
  });
  Add([&](const std::string&, SpriteAtlasManager::AtlasCallback done) {
    order.push_back("second");
    done(&m_icons);
  });
  Add([&](const std::string&, SpriteAtlasManager::AtlasCallback) {
    order.push_back("third");
    // Not a std::exception, so it has no message to log: the second line expected below ends
    // without a reason.
    throw 7;
  });
  ScopedLogCapture capture;
  std::vector<SpriteAtlas*> got;
  SpriteAtlasManager::RequestAtlas("icons", [&](SpriteAtlas* atlas) { got.push_back(atlas); });
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
  // One listener finished, so the two failures add no nullptr to its answer.
  EXPECT_EQ(got, std::vector<SpriteAtlas*>{&m_icons});
  EXPECT_EQ(capture.Lines(LogLevel::Error),
            (std::vector<std::string>{
                "SpriteAtlasManager.RequestAtlas(\"icons\"): a listener failed: no such bundle",
                "SpriteAtlasManager.RequestAtlas(\"icons\"): a listener failed"}));
}

TEST_F(SpriteAtlasManagerTest, WhenEveryListenerThrowsTheCallerStillHearsBack) {
  Add([](const std::string&, SpriteAtlasManager::AtlasCallback) { throw std::runtime_error("x"); });
  ScopedLogCapture capture;
  std::vector<SpriteAtlas*> got;
  SpriteAtlasManager::RequestAtlas("icons", [&](SpriteAtlas* atlas) { got.push_back(atlas); });
  // A listener that threw doesn't count as having taken the request, so the result is the same as
  // with no listener at all.
  EXPECT_EQ(got, std::vector<SpriteAtlas*>{nullptr});
}

TEST_F(SpriteAtlasManagerTest, ListenersChangingTheListDuringARaise) {
  std::vector<std::string> order;
  int second = 0;
  int self = 0;
  // The listener captures self and second by reference because both ids are known only after Add
  // returns; by the time of the raise they are set.
  self = Add([&](const std::string&, SpriteAtlasManager::AtlasCallback) {
    order.push_back("self-removing");
    SpriteAtlasManager::atlasRequested.RemoveListener(self);
    SpriteAtlasManager::atlasRequested.RemoveListener(second);
    // Goes through the fixture's Add, so TearDown also removes this listener, which is added in
    // the middle of a raise.
    Add([&](const std::string&, SpriteAtlasManager::AtlasCallback) { order.push_back("added"); });
  });
  second = Add([&](const std::string&, SpriteAtlasManager::AtlasCallback) { order.push_back("removed"); });
  SpriteAtlasManager::RequestAtlas("icons", [](SpriteAtlas*) {});
  EXPECT_EQ(order, std::vector<std::string>{"self-removing"});
  SpriteAtlasManager::RequestAtlas("icons", [](SpriteAtlas*) {});
  // The second raise finds only the listener added during the first, and now calls it because it
  // was in the list before this raise began.
  EXPECT_EQ(order, (std::vector<std::string>{"self-removing", "added"}));
}

}  // namespace
}  // namespace engine
