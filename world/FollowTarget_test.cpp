// The followers: plain, on chosen axes, and on a particle.
#include "world/FollowTarget.h"

#include <gtest/gtest.h>

#include "engine/core/Player.h"
#include "world/FollowParticle.h"
#include "world/FollowTargetAdvanced.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The tests drive each follower through an engine Player: a test creates the player, builds its
// objects, calls Step to run frames and compares positions within 1e-4. Each first steps its
// follower without a target, then sets one and checks the exact offset or blend. The plain
// follower and the particle follower then lose what they were following and must hold their last
// place.
void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// Moves its object in Update, before the followers' LateUpdate.
struct Mover : engine::Behaviour {
  // One unit in x per Update whatever the step length, so positions count frames.
  void Update() override { transform()->Translate({1, 0, 0}, false); }
};

TEST(FollowTargetTest, FollowsAfterUpdatesAndKeepsItsTargetWithoutAnObject) {
  engine::Player player;
  GameObject* hero = GameObject::Create("hero");
  hero->AddComponent<Mover>();
  auto* f = GameObject::Create("f")->AddComponent<FollowTarget>();
  f->offset = {0, 2, 0};
  player.Step(0.1f);  // no target yet: stays
  ExpectNear(f->transform()->position(), {0, 0, 0});
  f->Follow(hero);
  // The null call must leave the hero as target, which the next check confirms.
  f->Follow(nullptr);
  EXPECT_EQ(f->followed(), hero->transform());
  player.Step(0.1f);
  // The hero has moved once in each of two steps, so x is 2; the offset adds 2 to y.
  ExpectNear(f->transform()->position(), {2, 2, 0});  // this frame's move is seen
  GameObject::DestroyImmediate(hero);
  player.Step(0.1f);
  ExpectNear(f->transform()->position(), {2, 2, 0});
}

TEST(FollowTargetTest, AdvancedBlendsPerAxis) {
  engine::Player player;
  GameObject* hero = GameObject::Create("hero");
  hero->transform()->set_position({4, 8, 12});
  auto* f = GameObject::Create("f")->AddComponent<FollowTargetAdvanced>();
  f->transform()->set_position({0, 1, 0});
  player.Step(0.1f);  // no target
  ExpectNear(f->transform()->position(), {0, 1, 0});
  f->target = hero;
  f->followFlag = {1, 0, 0.5f};
  player.Step(0.1f);
  // Flag 1 takes the hero's 4, flag 0 keeps the own 1, and 0.5 lands halfway from 0 to 12, at 6.
  ExpectNear(f->transform()->position(), {4, 1, 6});
}

TEST(FollowTargetTest, ParticleFollowerKeepsTheLastParticleRead) {
  engine::Player player;
  GameObject* sparks = GameObject::Create("sparks");
  auto* ps = sparks->AddComponent<engine::ParticleSystem>();
  ps->Stop();
  auto* f = GameObject::Create("f")->AddComponent<FollowParticle>();
  f->offset = {0, 0, 1};
  player.Step(0.1f);  // no target: untouched
  f->target = sparks;
  engine::Particle p;
  p.position = {3, 4, 0};
  // Far longer than the steps below, so the particle can't expire between them.
  p.remainingLifetime = 100;
  ps->SetParticles({p});
  player.Step(0.01f);
  ExpectNear(f->transform()->localPosition(), {3, 4, 1});
  ps->Clear();
  player.Step(0.01f);
  // With no particle left to read, the last position plus the offset stays.
  ExpectNear(f->transform()->localPosition(), {3, 4, 1});
  // A target without a system leaves the follower where it is.
  auto* g = GameObject::Create("g")->AddComponent<FollowParticle>();
  g->target = GameObject::Create("plain");
  g->transform()->set_position({9, 9, 9});
  player.Step(0.01f);
  ExpectNear(g->transform()->position(), {9, 9, 9});
}

}  // namespace
