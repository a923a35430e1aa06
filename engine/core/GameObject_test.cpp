/*
 * Exercises scene objects through small trees built under a live Player: lookup, activation,
 * messages, creation by registered name, and cloning. Two component types are shared by the tests
 * and registered by name before each one runs; that registration supplies the fields a clone
 * copies and the methods a message can reach. Types declared inside a test body stay unregistered,
 * which shows what still works without an entry. Destruction is deferred, so a test that checks
 * for it has to step the player first.
 */
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// Holds the kinds of state a clone must treat differently: plain values, a list, and references to
// an object and to a component.
class Health : public Behaviour {
 public:
  int hp = 10;
  float armour = 0.5f;
  std::string label = "hp";
  Handle<GameObject> target;
  Handle<Health> ally;
  std::vector<int> marks;
  std::vector<std::string> heard;
  int awakes = 0;

  void Awake() override { ++awakes; }
  // The text must start with a number, since std::stoi throws otherwise. "3" takes hp from 10 to
  // 7.
  void Hit(const std::string& amount) { hp -= std::stoi(amount); }
  // Takes no text, so it covers the message form that is sent without a value.
  void Heal() { hp += 1; }
  void Fail(const std::string&) { throw std::runtime_error("no such thing"); }

  // The quoted names are the keys used by SendMessage and by ComponentType::Find. awakes is left
  // out on purpose of the copying tests: a clone then counts only its own Awake calls.
  static void Register() {
    ComponentType::Register<Health>("Health")
        .Field("hp", &Health::hp)
        .Field("armour", &Health::armour)
        .Field("label", &Health::label)
        .Field("target", &Health::target)
        .Field("ally", &Health::ally)
        .Field("marks", &Health::marks)
        .Method("Hit", &Health::Hit)
        .Method("Heal", &Health::Heal)
        .Method("Fail", &Health::Fail);
  }
};

// A second receiver for the name "Hit", so that one message has to reach two unrelated component
// types on the same object.
class Shield : public Behaviour {
 public:
  void Hit(const std::string& amount) { absorbed += std::stoi(amount); }
  int absorbed = 0;
  static void Register() { ComponentType::Register<Shield>("Shield").Method("Hit", &Shield::Hit); }
};

class GameObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Health::Register();
    Shield::Register();
  }
  // As a member it is constructed before SetUp and lives until the test's fixture is destroyed, so
  // every object a test creates exists within its lifetime.
  Player player;
};

TEST_F(GameObjectTest, HandlesReadNoneAfterDestruction) {
  GameObject* go = GameObject::Create("A");
  Health* h = go->AddComponent<Health>();
  // One handle each for the object, an added component and the built-in transform: the object's
  // destruction must empty all three, not just its own.
  Handle<GameObject> hgo = go;
  Handle<Health> hh = h;
  Handle<Transform> ht = go->transform();
  Object::Destroy(go);
  EXPECT_TRUE(hgo);  // deferred
  // Finishes a frame, which is when queued destruction takes place. Without this step the handles
  // would still read the live object.
  player.Step(0.1f);
  EXPECT_TRUE(hgo == nullptr);
  EXPECT_TRUE(hh == nullptr);
  EXPECT_TRUE(ht == nullptr);
  EXPECT_EQ(hh.get(), nullptr);
  Object::Destroy(hgo.get());  // destroying none is harmless
  Object::DestroyImmediate(nullptr);
}

TEST_F(GameObjectTest, FindByNameAndPathSeesOnlyActiveObjects) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", canvas->transform());
  GameObject* hidden = GameObject::Create("Hidden", panel->transform());
  hidden->SetActive(false);
  Scene* other = SceneManager::CreateScene("Other");
  // Sits in a second scene, so finding it by bare name proves the search covers more than one
  // loaded scene.
  GameObject* far = GameObject::Create("Far", other);

  EXPECT_EQ(GameObject::Find("Panel"), panel);
  EXPECT_EQ(GameObject::Find("Canvas/Panel"), panel);
  EXPECT_EQ(GameObject::Find("/Canvas/Panel"), panel);
  EXPECT_EQ(GameObject::Find("Panel/Nope"), nullptr);  // a path starts at a root
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  // Spelling out the full path does not get round the rule: the last object is inactive, so the
  // result is still null.
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Hidden"), nullptr);
  EXPECT_EQ(GameObject::Find("Far"), far);
  EXPECT_EQ(GameObject::Find("Nobody"), nullptr);

  // Only the root is passed, yet its child changes scene with it. The path lookup below then has
  // to succeed among the objects kept across loads.
  Object::DontDestroyOnLoad(canvas);
  EXPECT_EQ(canvas->scene(), SceneManager::persistentScene());
  EXPECT_EQ(panel->scene(), SceneManager::persistentScene());
  EXPECT_EQ(GameObject::Find("Canvas/Panel"), panel);
}

TEST_F(GameObjectTest, ComponentsOnTheObjectItsChildrenAndParents) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root->transform());
  GameObject* leaf = GameObject::Create("Leaf", mid->transform());
  Health* on_root = root->AddComponent<Health>();
  Health* on_leaf = leaf->AddComponent<Health>();
  Shield* shield = leaf->AddComponent<Shield>();

  EXPECT_EQ(root->GetComponent<Health>(), on_root);
  EXPECT_EQ(root->GetComponent<Shield>(), nullptr);
  // Results come in the order the components were added. The transform at index 0 is not a
  // Behaviour and so does not appear.
  EXPECT_EQ(leaf->GetComponents<Behaviour>(), (std::vector<Behaviour*>{on_leaf, shield}));
  EXPECT_EQ(root->GetComponentInChildren<Shield>(), shield);
  EXPECT_EQ(root->GetComponentsInChildren<Health>(), (std::vector<Health*>{on_root, on_leaf}));
  EXPECT_EQ(leaf->GetComponentInParent<Health>(), on_leaf);
  // The middle object has no Health of its own, so the search climbs one level to the root.
  EXPECT_EQ(mid->GetComponentInParent<Health>(), on_root);
  EXPECT_EQ(shield->GetComponent<Health>(), on_leaf);
  EXPECT_EQ(root->GetComponent("Shield"), nullptr);
  EXPECT_EQ(leaf->GetComponent("Shield"), shield);
  EXPECT_EQ(leaf->GetComponent("Transform"), leaf->transform());

  // The leaf keeps its own active flag but is no longer active in the hierarchy. Searches
  // downwards stop at the middle object and never reach the leaf.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Shield>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Shield>(true), shield);
  EXPECT_EQ(root->GetComponentsInChildren<Health>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Health>(true).size(), 2u);
  EXPECT_EQ(leaf->GetComponentInParent<Health>(), on_root);  // inactive ones are skipped
  EXPECT_EQ(leaf->GetComponentInParent<Health>(true), on_leaf);
}

TEST_F(GameObjectTest, LayersAndTags) {
  GameObject* go = GameObject::Create("A");
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::LayerToName(4), "Water");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  ASSERT_TRUE(LayerMask::SetLayerName(8, "Hero"));
  EXPECT_EQ(LayerMask::NameToLayer("Hero"), 8);
  // Default is bit 0 and UI is bit 5, giving 1 + 32 = 33. The unknown name adds no bit.
  EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "Nope"}).value, 0b100001);
  // Layer names are shared by the whole process, so the added one is removed before it can affect
  // other tests.
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Hero"), -1);

  ScopedLogCapture capture;
  go->set_layer(5);
  // One past the last valid layer, 31: the call logs a single error and the layer stays 5.
  go->set_layer(32);
  EXPECT_EQ(go->layer(), 5);
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(go->CompareTag("Untagged"));
  go->set_tag("Player");
  EXPECT_TRUE(go->CompareTag("Player"));
}

TEST_F(GameObjectTest, SendMessageReachesEveryRegisteredReceiver) {
  GameObject* go = GameObject::Create("A");
  Health* health = go->AddComponent<Health>();
  Shield* shield = go->AddComponent<Shield>();
  shield->set_enabled(false);  // disabled components still receive

  EXPECT_TRUE(go->SendMessage("Hit", "3"));
  EXPECT_EQ(health->hp, 7);
  EXPECT_EQ(shield->absorbed, 3);
  EXPECT_TRUE(go->SendMessage("Heal"));
  EXPECT_EQ(health->hp, 8);

  ScopedLogCapture capture;
  EXPECT_FALSE(go->SendMessage("Nothing", "x"));  // no receiver: no error
  EXPECT_TRUE(capture.entries().empty());
  EXPECT_FALSE(go->SendMessage("Nothing", "x", SendMessageOptions::RequireReceiver));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "SendMessage Nothing has no receiver!"));

  capture.Clear();
  // A method that throws still counts as a receiver, so the result is true and the exception does
  // not reach the caller.
  EXPECT_TRUE(go->SendMessage("Fail", ""));  // the exception is logged with the object's name
  ASSERT_EQ(capture.Lines(LogLevel::Error), std::vector<std::string>{"no such thing"});
  EXPECT_EQ(capture.entries()[0].context, "A");

  go->SetActive(false);
  EXPECT_FALSE(go->SendMessage("Hit", "1"));
  EXPECT_EQ(health->hp, 8);
}

TEST_F(GameObjectTest, RegistryCreatesByName) {
  const ComponentType* type = ComponentType::Find("Health");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->registered());
  EXPECT_NE(type->FindMethod("Hit"), nullptr);
  EXPECT_EQ(type->FindMethod("Nope"), nullptr);
  EXPECT_EQ(ComponentType::Find("Nope"), nullptr);
  GameObject* go = GameObject::Create("A");
  // The object is active, so Awake has already run by the time this returns, hence the count of 1
  // below.
  Component* c = go->AddComponent(*type);
  ASSERT_NE(dynamic_cast<Health*>(c), nullptr);
  EXPECT_EQ(static_cast<Health*>(c)->awakes, 1);

  ScopedLogCapture capture;
  // The name belongs to another type, so the call is refused with an error and the earlier entry,
  // including its address, stays in place.
  ComponentType::Register<Shield>("Health");  // taken
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "already registered"));
  EXPECT_EQ(ComponentType::Find("Health"), type);
}

TEST_F(GameObjectTest, InstantiateMakesADeepCopyWithReferencesInsideRemapped) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* hero = GameObject::Create("Hero");
  GameObject* hand = GameObject::Create("Hand", hero->transform());
  GameObject* sword = GameObject::Create("Sword", hand->transform());
  sword->SetActive(false);
  hero->set_layer(5);
  hero->set_tag("Player");
  hand->transform()->set_localPosition({1, 2, 3});
  Health* h = hero->AddComponent<Health>();
  h->hp = 42;
  h->label = "boss";
  h->marks = {1, 2, 3};
  h->target = sword;     // inside the copied tree
  h->ally = outside->AddComponent<Health>();  // outside it
  // A reference from a child back up to a component on the root; in the copy it must lead to the
  // copied root's component.
  Health* hand_health = hand->AddComponent<Health>();
  hand_health->ally = h;
  hand_health->set_enabled(false);

  GameObject* copy = Object::Instantiate(hero);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Hero(Clone)");
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->tag(), "Player");
  Transform* copy_sword = copy->transform()->Find("Hand/Sword");
  ASSERT_NE(copy_sword, nullptr);
  EXPECT_NE(copy_sword, sword->transform());
  EXPECT_FALSE(copy_sword->gameObject()->activeSelf());
  EXPECT_EQ(copy->transform()->Find("Hand")->localPosition(), (Vector3{1, 2, 3}));

  Health* ch = copy->GetComponent<Health>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->hp, 42);
  EXPECT_EQ(ch->label, "boss");
  EXPECT_EQ(ch->marks, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ch->target.get(), copy_sword->gameObject());  // remapped to the copy
  EXPECT_EQ(ch->ally.get(), outside->GetComponent<Health>());  // kept
  // Had the counter been copied, the original's 1 plus the clone's own Awake would give 2.
  EXPECT_EQ(ch->awakes, 1);
  Health* copy_hand_health = copy->transform()->Find("Hand")->GetComponent<Health>();
  EXPECT_EQ(copy_hand_health->ally.get(), ch);
  EXPECT_FALSE(copy_hand_health->enabled());

  // Instantiating a component copies its object and answers the copy's component.
  Health* from_component = Object::Instantiate(h);
  ASSERT_NE(from_component, nullptr);
  EXPECT_NE(from_component->gameObject(), hero);
  EXPECT_EQ(from_component->hp, 42);
}

TEST_F(GameObjectTest, InstantiateUnderAParentKeepsLocalOrWorldPlacement) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->set_position({100, 0, 0});
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->set_position({0, 10, 0});
  GameObject* original = GameObject::Create("Item", holder->transform());
  original->transform()->set_localPosition({1, 0, 0});  // world (1, 10, 0)

  // Local placement is the default: the copy keeps (1, 0, 0) relative to its new parent, which
  // puts it at world (101, 0, 0).
  GameObject* local_copy = Object::Instantiate(original, parent->transform());
  EXPECT_EQ(local_copy->transform()->parent(), parent->transform());
  EXPECT_EQ(local_copy->transform()->localPosition(), (Vector3{1, 0, 0}));
  EXPECT_EQ(local_copy->scene(), parent->scene());

  // Keeping the world position means recomputing the local one: 1 - 100 = -99 on x, and 10 - 0 =
  // 10 on y.
  GameObject* world_copy = Object::Instantiate(original, parent->transform(), true);
  EXPECT_EQ(world_copy->transform()->position(), (Vector3{1, 10, 0}));
  EXPECT_EQ(world_copy->transform()->localPosition(), (Vector3{-99, 10, 0}));

  // Without a parent the world position is kept, so the holder's offset of 10 on y ends up in the
  // copy's own placement.
  GameObject* root_copy = Object::Instantiate(original);
  EXPECT_EQ(root_copy->transform()->parent(), nullptr);
  EXPECT_EQ(root_copy->transform()->position(), (Vector3{1, 10, 0}));
}

TEST_F(GameObjectTest, InstantiatedUiKeepsItsLayoutInTheNewParent) {
  auto* panel = GameObject::Create("Panel")->AddComponent<RectTransform>();
  panel->set_sizeDelta({400, 300});
  auto* item = GameObject::Create("Item")->AddComponent<RectTransform>();
  item->set_anchorMin({0, 0});
  item->set_anchorMax({1, 0});
  item->set_pivot({0.5f, 0});
  item->set_sizeDelta({-20, 40});
  item->set_anchoredPosition({0, 10});
  auto* copy = dynamic_cast<RectTransform*>(Object::Instantiate(item->gameObject(), panel)->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->anchoredPosition(), (Vector2{0, 10}));
  // The anchors span the panel's full width, so the width is 400 - 20 = 380.
  EXPECT_EQ(copy->rect().width, 380);
  EXPECT_EQ(copy->localPosition(), (Vector3{0, -140, 0}));  // 10 up from the panel's bottom
}

TEST_F(GameObjectTest, ComponentsFollowTheirObjectOntoARectTransform) {
  class Marker : public Behaviour {};
  GameObject* go = GameObject::Create("A");
  auto* marker = go->AddComponent<Marker>();
  EXPECT_EQ(marker->transform(), go->transform());
  // The new transform takes the place of the old one, so a component added earlier must now answer
  // with the new pointer.
  auto* rect = go->AddComponent<RectTransform>();
  EXPECT_EQ(go->transform(), rect);
  EXPECT_EQ(marker->transform(), rect);
  EXPECT_EQ(rect->transform(), rect);
  EXPECT_EQ(go->AddComponent<Marker>()->transform(), rect);
}

// With no registered fields there is nothing to carry over: the clone still gets a Marker, but
// with its initial value 1 instead of 5.
TEST_F(GameObjectTest, UnregisteredComponentsAreCopiedWithDefaults) {
  class Marker : public Behaviour {
   public:
    int value = 1;
  };
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Marker>()->value = 5;
  GameObject* copy = Object::Instantiate(go);
  ASSERT_NE(copy->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Marker>()->value, 1);
}

}  // namespace
}  // namespace engine
