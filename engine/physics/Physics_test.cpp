/*
 * Checks the box colliders' ray and point queries in small scenes whose expected distances follow
 * from the boxes' centres and sizes. Each test builds its objects first and then queries them. The
 * first one goes on to change a layer and an enabled flag, so its later checks depend on the order
 * of its steps.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {
namespace {

BoxCollider* Box(const char* name, Vector3 at, Vector3 size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->set_position(at);
  auto* box = go->AddComponent<BoxCollider>();
  box->set_size(size);
  return box;
}

TEST(PhysicsTest, RaysMeetOrientedBoxesNearestFirstWithinTheMask) {
  Player player;
  BoxCollider* near = Box("Near", {0, 0, 5}, {2, 2, 2});
  BoxCollider* far = Box("Far", {0, 0, 20}, {1, 1, 1});
  // Turned 45 degrees about y and stretched: its corner faces the ray.
  BoxCollider* turned = Box("Turned", {0, 0, 40}, {1, 1, 1});
  turned->transform()->set_rotation(Quaternion::Euler(0, 45, 0));
  turned->transform()->set_localScale({2, 2, 2});
  // Spans x from 4.5 to 5.5, so a ray along x = 0 passes it.
  Box("Aside", {5, 0, 10}, {1, 1, 1});
  const Ray ray({0, 0, 0}, {0, 0, 1});

  std::vector<RaycastHit> hits = Physics::RaycastAll(ray);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, near);
  EXPECT_FLOAT_EQ(hits[0].distance, 4);
  EXPECT_EQ(hits[1].collider, far);
  // The centre at 20 less half the size, 0.5.
  EXPECT_FLOAT_EQ(hits[1].distance, 19.5f);
  EXPECT_EQ(hits[2].collider, turned);
  // Scaled by 2, the box has a half side of 1, so its turned corner lies sqrt(2) before the
  // centre.
  EXPECT_NEAR(hits[2].distance, 40 - std::sqrt(2.0f), 1e-4f);

  RaycastHit hit;
  // Just short of Near's front face at 4.
  EXPECT_FALSE(Physics::Raycast(ray, 3.9f, Physics::kAllLayers, hit));
  near->gameObject()->set_layer(5);
  // Clears bit 5 only: Near drops out while the boxes on other layers still count.
  ASSERT_TRUE(Physics::Raycast(ray, Physics::kInfinity, ~(1 << 5), hit));
  EXPECT_EQ(hit.collider, far);
  near->set_enabled(false);
  EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);
}

TEST(PhysicsTest, FlatBoxesTakePointsAndRays) {
  Player player;
  GameObject* go = GameObject::Create("Flag");
  go->transform()->set_position({10, 0, 0});
  auto* box = go->AddComponent<BoxCollider2D>();
  box->set_size({2, 4});
  box->set_offset({0, 1});
  // Position plus offset puts the box at x 9 to 11 and y -1 to 3, so this point is inside and the
  // next one is below it.
  EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 2.5f}), box);
  EXPECT_EQ(Physics2D::OverlapPoint({10.5f, -1.5f}), nullptr);
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  EXPECT_EQ(hit.collider, box);
  EXPECT_FLOAT_EQ(hit.distance, 9);
  // The box begins at 9, beyond the limit of 8; the next ray points away from it.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 8).collider, nullptr);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {-1, 0}).collider, nullptr);
}

}  // namespace
}  // namespace engine
