// Native messages: queued from any thread, delivered on the main thread to registered
// receivers only.
#include "engine/device/NativeMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/device/NativeMessageReceivers.h"

namespace engine {
namespace {

// Checks the path from Post through the queue to registered component methods: order, lookup by
// object and type, warnings, exceptions, destruction during delivery and posting from another
// thread. The receivers below note what reached them, and the tests compare those notes after
// calling Deliver themselves; the fixture's Player is never stepped. Queue and receiver registry
// outlive a test, so SetUp and TearDown empty the queue, while registrations stay and are replaced
// by name.
class LoginReceiver : public Behaviour {
 public:
  std::vector<std::string> heard;
  std::vector<std::thread::id> threads;

  void SetUid(const std::string& uid) { Note("SetUid:" + uid); }
  void Relogin() { Note("Relogin"); }
  // Callable by name for scene data and Invoke, but not registered for the platform.
  void Reset() { Note("Reset"); }
  void Explode(const std::string&) { throw std::runtime_error("bad payload"); }
  // Posts from inside a delivery, which shows both that the queue is not locked while receivers
  // run and that the new message waits for the next Deliver.
  void Chain(const std::string& text) {
    Note("Chain:" + text);
    NativeMessages::Post(gameObject()->name(), "SetUid", "from-chain");
  }
  // The note comes first because this component goes away with its object; nothing may touch its
  // members after the destroy call.
  void SelfDestruct() {
    Note("SelfDestruct");
    Object::DestroyImmediate(gameObject());
  }

 private:
  // Keeps heard and threads in step, one entry each per call, so the thread test can check where
  // every call ran.
  void Note(std::string what) {
    heard.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  }
};

// A second type on the same object with a method also named SetUid. It takes its text by value,
// which exercises the other one-text Register overload.
class PayReceiver : public Behaviour {
 public:
  // Static so that the count can still be read after the component has been destroyed; SetUp puts
  // it back to 0.
  static inline int s_calls = 0;
  std::vector<std::string> heard;
  void SetUid(std::string uid) {
    ++s_calls;
    heard.push_back("Pay.SetUid:" + uid);
  }
};

// Has no receivers of its own, so whatever reaches it was found through its base type.
class DerivedReceiver : public LoginReceiver {};

void RegisterReceivers() {
  // Reset goes only into the component type's by-name methods, not into NativeMessageReceivers, so
  // a message naming it must be dropped.
  ComponentType::Register<LoginReceiver>("LoginReceiver").Method("Reset", &LoginReceiver::Reset);
  ComponentType::Register<PayReceiver>("PayReceiver");
  // Find climbs from type to base, so without this Base link the LoginReceiver entries would not
  // be found for a DerivedReceiver.
  ComponentType::Register<DerivedReceiver>("DerivedReceiver").Base<LoginReceiver>();
  NativeMessageReceivers::Register<LoginReceiver>("SetUid", &LoginReceiver::SetUid);
  NativeMessageReceivers::Register<LoginReceiver>("Relogin", &LoginReceiver::Relogin);
  NativeMessageReceivers::Register<LoginReceiver>("Explode", &LoginReceiver::Explode);
  NativeMessageReceivers::Register<LoginReceiver>("Chain", &LoginReceiver::Chain);
  NativeMessageReceivers::Register<LoginReceiver>("SelfDestruct", &LoginReceiver::SelfDestruct);
  NativeMessageReceivers::Register<PayReceiver>("SetUid", &PayReceiver::SetUid);
}

class NativeMessagesTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterReceivers();
    NativeMessages::Clear();
    PayReceiver::s_calls = 0;
    m_go = GameObject::Create("SdkObject");
    // Added before any PayReceiver a test adds, so LoginReceiver has its turn first; the throwing
    // and destroying tests depend on this.
    m_login = m_go->AddComponent<LoginReceiver>();
  }
  void TearDown() override { NativeMessages::Clear(); }

  Player m_player;
  GameObject* m_go = nullptr;
  LoginReceiver* m_login = nullptr;
};

TEST_F(NativeMessagesTest, DeliveredInOrderOnlyWhenTheFrameStepDelivers) {
  PayReceiver* pay = m_go->AddComponent<PayReceiver>();
  m_login->set_enabled(false);  // disabled components still receive, as by-name calls do
  NativeMessages::Post("SdkObject", "SetUid", "12345");
  NativeMessages::Post("SdkObject", "Relogin", "ignored text");
  // Post only queues: nothing may run before Deliver.
  EXPECT_TRUE(m_login->heard.empty());
  EXPECT_EQ(NativeMessages::pendingCount(), 2u);

  EXPECT_EQ(NativeMessages::Deliver(), 2u);
  EXPECT_EQ(m_login->heard, (std::vector<std::string>{"SetUid:12345", "Relogin"}));
  // Only SetUid is registered for PayReceiver, so it hears the first message and is passed over
  // for Relogin.
  EXPECT_EQ(pay->heard, std::vector<std::string>{"Pay.SetUid:12345"});
  EXPECT_EQ(NativeMessages::pendingCount(), 0u);
  EXPECT_EQ(NativeMessages::Deliver(), 0u);
}

TEST_F(NativeMessagesTest, ReceiversOfABaseTypeReachDerivedComponents) {
  GameObject* other = GameObject::Create("Other");
  DerivedReceiver* derived = other->AddComponent<DerivedReceiver>();
  NativeMessages::Post("Other", "SetUid", "7");
  NativeMessages::Deliver();
  EXPECT_EQ(derived->heard, std::vector<std::string>{"SetUid:7"});
}

TEST_F(NativeMessagesTest, UnknownObjectsAndUnregisteredMethodsOnlyWarnAndNeverLogTheText) {
  GameObject* hidden = GameObject::Create("Hidden");
  // Has a registered SetUid, so only the inactive object can be what keeps the message away.
  LoginReceiver* hidden_login = hidden->AddComponent<LoginReceiver>();
  hidden->SetActive(false);

  ScopedLogCapture capture;
  NativeMessages::Post("Nobody", "SetUid", "secret-token-1");
  NativeMessages::Post("Hidden", "SetUid", "secret-token-2");  // inactive: not found
  NativeMessages::Post("SdkObject", "Reset", "secret-token-3");  // by-name, but not for the platform
  NativeMessages::Post("SdkObject", "Destroy", "secret-token-4");
  // All four are counted although none reaches a receiver: the result is the number taken from the
  // queue.
  EXPECT_EQ(NativeMessages::Deliver(), 4u);

  EXPECT_TRUE(m_login->heard.empty());
  EXPECT_TRUE(hidden_login->heard.empty());
  const std::vector<std::string> warnings = capture.Lines(LogLevel::Warning);
  // ASSERT rather than EXPECT, as the lines below index into the list. Warnings come in posting
  // order, so [0] is Nobody and [2] is Reset.
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_NE(warnings[0].find("'Nobody'"), std::string::npos);
  EXPECT_NE(warnings[2].find("Reset"), std::string::npos);
  EXPECT_TRUE(capture.Lines(LogLevel::Error).empty());
  for (const LogEntry& e : capture.entries()) EXPECT_EQ(e.text.find("secret-token"), std::string::npos) << e.text;
}

TEST_F(NativeMessagesTest, AThrowingReceiverIsLoggedAndTheOthersStillRun) {
  PayReceiver* pay = m_go->AddComponent<PayReceiver>();
  // Maps the name Explode to PayReceiver's SetUid, so a single message throws in LoginReceiver and
  // then must still reach PayReceiver.
  NativeMessageReceivers::Register<PayReceiver>("Explode", &PayReceiver::SetUid);
  ScopedLogCapture capture;
  NativeMessages::Post("SdkObject", "Explode", "x");
  NativeMessages::Post("SdkObject", "Relogin");
  NativeMessages::Deliver();
  EXPECT_EQ(pay->heard, std::vector<std::string>{"Pay.SetUid:x"});
  EXPECT_EQ(m_login->heard, std::vector<std::string>{"Relogin"});
  // Exactly one entry: the error for the throw, with no extra warning about a missing receiver.
  ASSERT_EQ(capture.entries().size(), 1u);
  EXPECT_EQ(capture.entries()[0].level, LogLevel::Error);
  EXPECT_NE(capture.entries()[0].text.find("bad payload"), std::string::npos);
  EXPECT_EQ(capture.entries()[0].context, "SdkObject");
}

TEST_F(NativeMessagesTest, MessagesPostedDuringDeliveryWaitForTheNextOne) {
  NativeMessages::Post("SdkObject", "Chain", "a");
  // Returns 1, not 2: the batch was taken before Chain posted its own message, which is then the
  // one left pending.
  EXPECT_EQ(NativeMessages::Deliver(), 1u);
  EXPECT_EQ(m_login->heard, std::vector<std::string>{"Chain:a"});
  EXPECT_EQ(NativeMessages::pendingCount(), 1u);
  NativeMessages::Deliver();
  EXPECT_EQ(m_login->heard, (std::vector<std::string>{"Chain:a", "SetUid:from-chain"}));
}

TEST_F(NativeMessagesTest, AReceiverDestroyingItsObjectStopsDeliveryToItSafely) {
  PayReceiver* pay = m_go->AddComponent<PayReceiver>();
  NativeMessageReceivers::Register<PayReceiver>("SelfDestruct", &PayReceiver::SetUid);
  // The handle reads as null once the component is destroyed, whereas the raw pointer would
  // dangle.
  Handle<PayReceiver> pay_handle = pay;
  ScopedLogCapture capture;
  NativeMessages::Post("SdkObject", "SelfDestruct");
  NativeMessages::Post("SdkObject", "SetUid", "late");
  NativeMessages::Deliver();
  EXPECT_TRUE(pay_handle == nullptr);
  EXPECT_EQ(PayReceiver::s_calls, 0);  // destroyed before its turn: not called
  // The first message gives no warning because LoginReceiver took it before destroying the object.
  EXPECT_EQ(capture.Lines(LogLevel::Warning).size(), 1u);  // the second finds no object
  EXPECT_TRUE(capture.Lines(LogLevel::Error).empty());
}

TEST_F(NativeMessagesTest, PostsFromAnotherThreadRunOnTheDeliveringThreadInOrder) {
  constexpr int kCount = 500;
  std::atomic<bool> go{false};
  std::thread platform([&] {
    while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
    for (int i = 0; i < kCount; ++i) NativeMessages::Post("SdkObject", "SetUid", std::to_string(i));
  });
  go.store(true, std::memory_order_release);

  // Deliver as frames do while the other thread is still posting.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The deadline turns a lost message into a failed size check instead of an endless loop.
  while (m_login->heard.size() < static_cast<size_t>(kCount) && std::chrono::steady_clock::now() < deadline) {
    NativeMessages::Deliver();
    std::this_thread::yield();
  }
  platform.join();
  // After the join no more posts can come, so this call collects whatever arrived after the loop's
  // last Deliver.
  NativeMessages::Deliver();

  ASSERT_EQ(m_login->heard.size(), static_cast<size_t>(kCount));
  // Posts came from a single thread, so the numbers must run from 0 to 499 without gaps or swaps,
  // even though they were spread over many batches.
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(m_login->heard[i], "SetUid:" + std::to_string(i));
  for (const std::thread::id& id : m_login->threads) ASSERT_EQ(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace engine
