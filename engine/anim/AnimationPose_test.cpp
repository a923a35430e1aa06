/*
 * Compares the two ways AnimationPose can write a frame and checks how it copes when the scene
 * changes under it. The first test binds the same clips to two identical rigs, drives one with
 * ApplyOne and the other with Begin, Add, EndLayer and Apply, and compares both bit for bit after
 * each sampled time. The second alternates between two bindings of one pose and destroys a bound
 * object on the way. Clips are built as JSON from the helpers below, with key values chosen so
 * that the expected numbers can be read off the keys.
 */
#include "engine/anim/AnimationPose.h"

#include <cstring>

#include <gtest/gtest.h>

#include "engine/anim/AnimTesting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

using anim_testing::Clip;

// With a = 4 the keys read 0, 4, -4 and 2 at times 0, 0.5, 1.25 and 2, so sampling at 0.5 gives a
// and at 1.25 gives -a, whatever the shape between keys.
nlohmann::json Curve(const std::string& path, const std::string& type, const std::string& property, float a) {
  return {{"path", path}, {"type", type}, {"property", property}, {"keys", {{0, 0}, {0.5, a}, {1.25, -a}, {2, a / 2}}}};
}

// Each property gets its own amplitude, 1, 2, 3 and so on in list order, so a curve written to the
// wrong component gives a different number.
nlohmann::json Transforms(const std::string& path, const std::vector<std::string>& properties) {
  nlohmann::json curves = nlohmann::json::array();
  float a = 1;
  for (const auto& p : properties) curves.push_back(Curve(path, "Transform", p, a++));
  return curves;
}

// A root with a child and a grandchild, none at the default placement, so that kept
// components show.
GameObject* Rig(const char* name) {
  GameObject* root = GameObject::Create(name);
  // Only the root carries a field component; the alpha curve of the mixed clip needs it.
  root->AddComponent<CanvasGroup>();
  GameObject* arm = GameObject::Create("Arm", root->transform());
  GameObject* hand = GameObject::Create("Hand", arm->transform());
  for (GameObject* go : {root, arm, hand}) {
    go->transform()->set_localPosition({1, 2, 3});
    go->transform()->set_localEulerAngles({10, 20, 30});
    go->transform()->set_localScale({2, 3, 4});
  }
  return root;
}

// Stricter than ==: 0 and -0 differ here, while a NaN equals a NaN of the same bits.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Compares the stored quaternion rather than Euler angles, so rotations must agree in all four
// components: 3 + 4 + 3 = 10 values.
void ExpectSamePlacement(GameObject* a, GameObject* b, const std::string& where) {
  const Transform* ta = a->transform();
  const Transform* tb = b->transform();
  const float fa[] = {ta->localPosition().x, ta->localPosition().y, ta->localPosition().z,
                      ta->localRotation().x, ta->localRotation().y, ta->localRotation().z, ta->localRotation().w,
                      ta->localScale().x,    ta->localScale().y,    ta->localScale().z};
  const float fb[] = {tb->localPosition().x, tb->localPosition().y, tb->localPosition().z,
                      tb->localRotation().x, tb->localRotation().y, tb->localRotation().z, tb->localRotation().w,
                      tb->localScale().x,    tb->localScale().y,    tb->localScale().z};
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(SameBits(fa[i], fb[i])) << where << " value " << i << ": " << fa[i] << " vs " << fb[i];
}

class AnimationPoseTest : public ::testing::Test {
 protected:
  void SetUp() override { anim_testing::SetUpTypes(); }
  Player player;
};

// One clip alone at full weight takes the direct path; it must write what the general blend
// writes, bit for bit, whatever the clip drives and however time moves.
TEST_F(AnimationPoseTest, OneClipAloneWritesWhatTheGeneralBlendWrites) {
  const std::vector<std::string> all = {"localPosition.x",    "localPosition.y",    "localPosition.z",
                                        "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z",
                                        "localScale.x",       "localScale.y",       "localScale.z"};
  // The curves jump from hand to root to a missing path to a field to the arm, so curve order
  // matches neither object order nor, after the skipped curve, channel order.
  nlohmann::json mixed = Transforms("Arm/Hand", {"localScale.y", "localPosition.z"});
  for (auto& c : Transforms("", {"localEulerAngles.z", "localPosition.x"})) mixed.push_back(c);
  mixed.push_back(Curve("Gone", "Transform", "localPosition.y", 5));
  mixed.push_back(Curve("", "CanvasGroup", "alpha", 0.5f));
  for (auto& c : Transforms("Arm", {"localEulerAngles.x"})) mixed.push_back(c);
  // Curves 0 and 2 share one channel: at 0.5 they hold 1 and 7, so the rigs agree only if both
  // paths combine them alike.
  nlohmann::json twice = Transforms("", {"localPosition.x", "localScale.y"});
  twice.push_back(Curve("", "Transform", "localPosition.x", 7));
  const struct {
    const char* name;
    nlohmann::json curves;
  } cases[] = {
      {"every transform channel on the root", Transforms("", all)},
      {"a few channels, the rest kept", Transforms("", {"localPosition.y", "localEulerAngles.x", "localScale.z"})},
      {"several objects, a missing path and a field", mixed},
      {"a channel driven twice", twice},
  };
  // Covers times past the last key, before the first and exactly on keys. The jumps back, such as
  // 2.5 to 0.7, matter because each curve's piece is remembered from the last frame and may lie
  // ahead of the new time.
  const float times[] = {0, 0.1f, 0.2f, 0.6f, 1.3f, 1.9f, 2.5f, 0.7f, 0.05f, -1, 1.25f, 0.5f};
  for (const auto& c : cases) {
    GameObject* direct = Rig("Direct");
    GameObject* blended = Rig("Blended");
    auto clip = Clip({{"name", c.name}, {"curves", c.curves}});
    auto other = Clip(anim_testing::MoveX("Other"));  // a second binding before it
    AnimationPose a(direct), b(blended);
    a.Bind(*other);
    b.Bind(*other);
    // The clip under test gets index 1 in both poses, so a direct path that read binding 0's
    // curves would show.
    const int ia = a.Bind(*clip), ib = b.Bind(*clip);
    for (float t : times) {
      a.ApplyOne(ia, t);
      b.Begin();
      b.Add(ib, t, 1);
      b.EndLayer(1);
      b.Apply();
      const std::string where = std::string(c.name) + " at " + std::to_string(t);
      ExpectSamePlacement(direct, blended, where);
      for (const char* path : {"Arm", "Arm/Hand"})
        ExpectSamePlacement(direct->transform()->Find(path)->gameObject(),
                            blended->transform()->Find(path)->gameObject(), where + " " + path);
      EXPECT_TRUE(SameBits(direct->GetComponent<CanvasGroup>()->alpha(), blended->GetComponent<CanvasGroup>()->alpha()))
          << where;
    }
  }
}

// Switching between bindings, and a bound object destroyed between frames: the direct path
// follows the binding asked for and skips what is gone.
TEST_F(AnimationPoseTest, SwitchingBindingsAndADestroyedChildBetweenFrames) {
  GameObject* root = Rig("Root");
  GameObject* hand = root->transform()->Find("Arm/Hand")->gameObject();
  auto arm_clip = Clip({{"name", "Arm"}, {"curves", Transforms("Arm", {"localPosition.x"})}});
  nlohmann::json both = Transforms("Arm/Hand", {"localPosition.x"});
  // Amplitude 4 against the hand's 1 tells the two curves of this clip apart: at 1.25 they give -4
  // and -1.
  both.push_back(Curve("", "Transform", "localPosition.x", 4));
  auto hand_clip = Clip({{"name", "Hand"}, {"curves", both}});
  AnimationPose pose(root);
  const int arm = pose.Bind(*arm_clip), both_hand = pose.Bind(*hand_clip);
  pose.ApplyOne(arm, 1.25f);
  EXPECT_FLOAT_EQ(root->transform()->Find("Arm")->localPosition().x, -1);
  EXPECT_FLOAT_EQ(hand->transform()->localPosition().x, 1);  // kept from the rig
  pose.ApplyOne(both_hand, 1.25f);
  EXPECT_FLOAT_EQ(hand->transform()->localPosition().x, -1);
  EXPECT_FLOAT_EQ(root->transform()->localPosition().x, -4);
  // Destroyed at once, after the pose has already used this transform, so the next ApplyOne has to
  // notice.
  Object::DestroyImmediate(hand);
  pose.ApplyOne(both_hand, 0.5f);  // the hand is gone: only the root moves
  EXPECT_FLOAT_EQ(root->transform()->localPosition().x, 4);
  // The arm is the parent of the destroyed hand and still moves, through the other binding.
  pose.ApplyOne(arm, 0.5f);
  EXPECT_FLOAT_EQ(root->transform()->Find("Arm")->localPosition().x, 1);
}

}  // namespace
}  // namespace engine
