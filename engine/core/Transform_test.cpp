/*
 * Exercises transforms in small object trees: world values composed down the hierarchy and
 * converted back, reparenting, sibling order, path lookup and turning. The fixture supplies a
 * Player before objects are created, and no test runs a frame, since world values are computed
 * when read. Sibling order is compared as a string of one-letter names.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TreeChanges.h"

namespace engine {
namespace {

// Compares each axis on its own with an absolute tolerance, as results pass through float matrices
// and quaternions and a failure then shows which axis is off.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
 protected:
  // Each test gets a new Player; the sibling test counts on a scene without leftovers when it
  // expects its second root at index 1.
  Player player;
};

TEST_F(TransformTest, WorldPlacementComposesDownTheHierarchy) {
  Transform* parent = GameObject::Create("P")->transform();
  Transform* child = GameObject::Create("C", parent)->transform();
  parent->set_localPosition({10, 0, 0});
  parent->set_localRotation(Quaternion::Euler(0, 90, 0));
  parent->set_localScale({2, 2, 2});
  child->set_localPosition({0, 0, 1});

  // Yaw 90 turns +z into +x; the parent's scale doubles the offset.
  ExpectNear(child->position(), {12, 0, 0});
  ExpectNear(child->forward(), {1, 0, 0});
  ExpectNear(child->lossyScale(), {2, 2, 2});
  ExpectNear(child->eulerAngles(), {0, 90, 0});
  ExpectNear(parent->TransformPoint({0, 0, 1}), {12, 0, 0});
  ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
  // The direction above keeps its length of 1, while the vector also takes the parent's scale of
  // 2.
  ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});

  // The cached matrix follows a change higher up.
  parent->set_localPosition({0, 5, 0});
  // The reads above left the child's cache clean, so this fails if marking does not reach
  // children. The offset is still 2 along x, now from {0, 5, 0}.
  ExpectNear(child->position(), {2, 5, 0});

  child->set_position({0, 0, 0});
  // The origin lies 5 below the parent, and the parent's scale of 2 halves that to -2.5.
  ExpectNear(child->localPosition(), {0, -2.5f, 0});
  child->set_rotation(Quaternion::identity);
  // Undoing the parent's yaw of 90 takes a local yaw of -90, which is reported as 270.
  ExpectNear(child->localEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
  Transform* a = GameObject::Create("A")->transform();
  a->set_position({5, 0, 0});
  a->set_localScale({2, 2, 2});

  Transform* kept_world = GameObject::Create("W")->transform();
  kept_world->set_position({6, 0, 0});
  kept_world->SetParent(a, true);
  ExpectNear(kept_world->position(), {6, 0, 0});
  // (6 - 5) / 2 gives 0.5, and the scale 1 / 2 likewise.
  ExpectNear(kept_world->localPosition(), {0.5f, 0, 0});
  ExpectNear(kept_world->localScale(), {0.5f, 0.5f, 0.5f});

  Transform* kept_local = GameObject::Create("L")->transform();
  kept_local->set_position({6, 0, 0});
  kept_local->SetParent(a, false);
  ExpectNear(kept_local->localPosition(), {6, 0, 0});
  // With the local position kept, the parent's scale and position apply to it: 5 + 2 * 6 = 17.
  ExpectNear(kept_local->position(), {17, 0, 0});

  kept_world->SetParent(nullptr, true);
  ExpectNear(kept_world->position(), {6, 0, 0});
  EXPECT_EQ(kept_world->parent(), nullptr);
}

TEST_F(TransformTest, SetParentRefusesCycles) {
  ScopedLogCapture capture;
  Transform* a = GameObject::Create("A")->transform();
  Transform* b = GameObject::Create("B", a)->transform();
  a->SetParent(b);
  a->SetParent(a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  // One line for the descendant and one for the object itself.
  EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 2u);
}

TEST_F(TransformTest, SiblingOrder) {
  Transform* p = GameObject::Create("P")->transform();
  for (const char* name : {"a", "b", "c", "d"}) GameObject::Create(name, p);
  auto order = [p] {
    std::string s;
    for (int i = 0; i < p->childCount(); ++i) s += p->GetChild(i)->gameObject()->name();
    return s;
  };
  EXPECT_EQ(order(), "abcd");
  p->GetChild(3)->SetAsFirstSibling();
  EXPECT_EQ(order(), "dabc");
  p->GetChild(0)->SetAsLastSibling();
  EXPECT_EQ(order(), "abcd");
  // The index is the place after the move: "a" ends at 2 with "b" and "c" shifted down.
  p->GetChild(0)->SetSiblingIndex(2);
  EXPECT_EQ(order(), "bcad");
  p->GetChild(0)->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(order(), "cadb");
  EXPECT_EQ(p->Find("b")->GetSiblingIndex(), 3);
  EXPECT_EQ(p->GetChild(-1), nullptr);
  EXPECT_EQ(p->GetChild(4), nullptr);

  // Roots are ordered within their scene.
  Transform* q = GameObject::Create("Q")->transform();
  // "P" is the first root, so "Q" comes second.
  EXPECT_EQ(q->GetSiblingIndex(), 1);
  q->SetAsFirstSibling();
  EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects().front(), q->gameObject());
}

// The parent's move by index is the child's own move, for every pair of places.
TEST_F(TransformTest, MoveChildIsTheChildsSiblingMove) {
  Transform* by_child = GameObject::Create("P")->transform();
  Transform* by_index = GameObject::Create("Q")->transform();
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    GameObject::Create(name, by_child);
    GameObject::Create(name, by_index);
  }
  auto order = [](Transform* p) {
    std::string s;
    for (int i = 0; i < p->childCount(); ++i) s += p->GetChild(i)->gameObject()->name();
    return s;
  };
  for (int from = 0; from < 5; ++from)
    for (int to : {-1, 0, 1, 2, 3, 4, 99}) {
      // The lists are not reset between rounds; both take the same moves, so they stay comparable
      // while the order keeps changing.
      by_child->GetChild(from)->SetSiblingIndex(to);
      // Counted after the child's own move, so only the MoveChild below can change it.
      const uint64_t before = TreeChanges::Count();
      by_index->MoveChild(from, to);
      EXPECT_EQ(order(by_index), order(by_child)) << from << " to " << to;
      // A change is noted exactly when the clamped target differs from the start: 4 to 99 clamps
      // to 4 and notes nothing.
      EXPECT_EQ(TreeChanges::Count() != before, std::clamp(to, 0, 4) != from) << from << " to " << to;
    }
  const std::string kept = order(by_index);
  // Unlike the target, a start index outside the children is refused, not clamped.
  by_index->MoveChild(5, 0);
  by_index->MoveChild(-1, 0);
  EXPECT_EQ(order(by_index), kept);
}

TEST_F(TransformTest, FindByPath) {
  Transform* root = GameObject::Create("Canvas")->transform();
  Transform* panel = GameObject::Create("Panel", root)->transform();
  Transform* button = GameObject::Create("Button", panel)->transform();
  // A search that ignored the path and took any "Button" could return this one.
  GameObject::Create("Button", root);  // same name elsewhere
  button->gameObject()->SetActive(false);

  EXPECT_EQ(root->Find("Panel/Button"), button);  // inactive ones are found
  EXPECT_EQ(root->Find("Panel"), panel);
  EXPECT_EQ(root->Find("Panel/Nope"), nullptr);
  EXPECT_EQ(root->Find("Nope/Button"), nullptr);
  // An empty path does not mean the root itself.
  EXPECT_EQ(root->Find(""), nullptr);
  EXPECT_TRUE(button->IsChildOf(root));
  EXPECT_EQ(button->root(), root);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
  Transform* eye = GameObject::Create("Eye")->transform();
  Transform* target = GameObject::Create("T")->transform();
  eye->set_position({0, 0, 0});
  target->set_position({10, 0, 0});
  eye->LookAt(target);
  ExpectNear(eye->forward(), {1, 0, 0});
  ExpectNear(eye->up(), {0, 1, 0});
  // Straight up: the fallback axis keeps the rotation finite.
  eye->LookAt(Vector3{0, 5, 0});
  ExpectNear(eye->forward(), {0, 1, 0});
}

TEST_F(TransformTest, TranslateAndRotateInSelfOrWorldAxes) {
  Transform* t = GameObject::Create("T")->transform();
  t->set_rotation(Quaternion::Euler(0, 90, 0));
  // After a yaw of 90 the object's own z axis points along world x; the second move uses world z
  // instead.
  t->Translate({0, 0, 1});
  ExpectNear(t->position(), {1, 0, 0});
  t->Translate({0, 0, 1}, false);
  ExpectNear(t->position(), {1, 0, 1});
  t->Rotate({0, 90, 0});
  // Both turns are about y, so the angles add up: 90 + 90.
  ExpectNear(t->eulerAngles(), {0, 180, 0});
}

}  // namespace
}  // namespace engine
