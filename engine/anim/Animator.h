// The state-machine animator: runs an AnimatorController's layers on its object.
//
//   auto* animator = go->AddComponent<engine::Animator>();
//   animator->set_runtimeAnimatorController(controller);   // layer 0 starts in its default state
//   animator->SetTrigger("attack");
//   animator->Update(0.1f);          // the transition the trigger allows starts (the trigger is used up)
//   animator->GetCurrentAnimatorStateInfo(0).IsName("idle");   // true until the fade completes
//   animator->CrossFade("run", 0.25f);
//   animator->Play("idle", -1, 0);   // the first layer having it, from its start
// Enabled, it updates itself every frame by the game frame time; Update(delta) works while
// disabled too, and a negative delta runs the states back.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  float normalizedTime = 0;  // past 1 as a loop repeats (or a clip holds its end)
  float length = 0;
  float speed = 1;
  bool loop = false;
  // The short name or "Layer.State".
  bool IsName(std::string_view name) const {
    const int h = AnimatorController::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
  }
};

class Animator : public Behaviour {
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  static int StringToHash(std::string_view name) { return AnimatorController::StringToHash(name); }

  AnimatorController* runtimeAnimatorController() const { return m_controller.get(); }
  void set_runtimeAnimatorController(std::shared_ptr<AnimatorController> controller);

  // The state by name or hash, on layer (-1: the first layer having it), from normalizedTime
  // (kKeepTime: the current time when it already plays, else 0). A missing state gets a
  // warning and changes nothing. The pose follows at the next update.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
  // Fades from the current state to this one over seconds, blending the poses linearly.
  void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0);
  void CrossFade(int stateHash, float seconds, int layer = -1, float normalizedTime = 0);
  void Update(float delta);
  // Binds the clips again (after the hierarchy under the object changed).
  void Rebind();

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, int stateHash) const;
  int layerCount() const;
  std::string GetLayerName(int layer) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  std::vector<AnimatorControllerParameter> parameters() const;
  int parameterCount() const { return static_cast<int>(m_values.size()); }

  // Parameters by name or hash; an unknown one gets a warning naming it (setters change
  // nothing, getters give 0 / false).
  void SetTrigger(std::string_view name) { SetTriggerAt(Param(StringToHash(name), "SetTrigger", name)); }
  void SetTrigger(int hash) { SetTriggerAt(Param(hash, "SetTrigger")); }
  void ResetTrigger(std::string_view name) { ResetTriggerAt(Param(StringToHash(name), "ResetTrigger", name)); }
  void ResetTrigger(int hash) { ResetTriggerAt(Param(hash, "ResetTrigger")); }
  void SetBool(std::string_view name, bool v) { SetValueAt(Param(StringToHash(name), "SetBool", name), v ? 1.0f : 0.0f, v ? 1 : 0); }
  void SetBool(int hash, bool v) { SetValueAt(Param(hash, "SetBool"), v ? 1.0f : 0.0f, v ? 1 : 0); }
  void SetFloat(std::string_view name, float v) { SetValueAt(Param(StringToHash(name), "SetFloat", name), v, static_cast<int>(v)); }
  void SetFloat(int hash, float v) { SetValueAt(Param(hash, "SetFloat"), v, static_cast<int>(v)); }
  void SetInteger(std::string_view name, int v) { SetValueAt(Param(StringToHash(name), "SetInteger", name), static_cast<float>(v), v); }
  void SetInteger(int hash, int v) { SetValueAt(Param(hash, "SetInteger"), static_cast<float>(v), v); }
  bool GetBool(std::string_view name) const { return ValueAt(Param(StringToHash(name), "GetBool", name)).i != 0; }
  bool GetBool(int hash) const { return ValueAt(Param(hash, "GetBool")).i != 0; }
  float GetFloat(std::string_view name) const { return ValueAt(Param(StringToHash(name), "GetFloat", name)).f; }
  float GetFloat(int hash) const { return ValueAt(Param(hash, "GetFloat")).f; }
  int GetInteger(std::string_view name) const { return ValueAt(Param(StringToHash(name), "GetInteger", name)).i; }
  int GetInteger(int hash) const { return ValueAt(Param(hash, "GetInteger")).i; }

  static void RegisterComponentType();

 protected:
  void Update() override;

 private:
  // What a state plays: its clip (the pose's binding of the same index) and speed.
  struct Playing {
    const AnimationClip* clip = nullptr;
    int binding = -1;
    float speed = 1;
  };
  struct Layer {
    int current = -1;
    float time = 0;  // seconds into the current state
    int next = -1;
    float next_time = 0;
    float fade = 0;  // seconds of cross-fade, and how far it is
    float elapsed = 0;
    float weight = 1;
    bool fresh = false;        // just started: events at its start are due
    bool transitions = false;  // the layer has any
    // The controller does not change: what the current state plays is kept here and looked
    // up again only when another state became current.
    int cached = -1;
    Playing playing;
  };
  // Parameter values: floats for numbers, 0 / 1 for flags and triggers.
  struct Value {
    float f = 0;
    int i = 0;
  };

  void Initialize();
  bool FindState(int hash, int& layer, int& state) const;
  const AnimatorStateData& State(int layer, int state) const;
  float Length(const AnimatorStateData& s) const;
  const AnimationClip* ClipOf(const AnimatorStateData& s) const;
  Playing PlayingOf(int layer, int state) const;
  const Playing& Current(int layer);
  AnimatorStateInfo Info(int layer, int state, float time) const;
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  void CheckTransitions(int li);
  void ApplyLayers();
  void StartTransition(int li, int to, float seconds, float normalized);
  // The index of the parameter, or -1 after a warning naming it (by name when given).
  int Param(int hash, const char* what, std::string_view name = {}) const;
  void SetTriggerAt(int p);
  void ResetTriggerAt(int p);
  void SetValueAt(int p, float f, int i);
  Value ValueAt(int p) const;

  Layer& LayerAt(int i) { return i == 0 ? m_first_layer : m_more_layers[i - 1]; }
  const Layer& LayerAt(int i) const { return i == 0 ? m_first_layer : m_more_layers[i - 1]; }

  // What a frame reads sits together after the behaviour's own fields, in the first cache
  // lines of the object: the first layer (most controllers have one), the head of the pose
  // and its first step.
  Layer m_first_layer;
  int m_layer_count = 0;
  // Binding i is the controller's clip i; bound on the first update.
  AnimationPose m_pose;
  std::vector<Layer> m_more_layers;  // the layers after the first
  std::shared_ptr<AnimatorController> m_controller;  // set whenever there are layers
  std::vector<Value> m_values;
};

}  // namespace engine
