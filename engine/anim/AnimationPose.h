// The channels of one animated object that its clips drive, bound once, and the pose the
// clips blend into before it is written.
//
//   engine::AnimationPose pose(go);
//   int open = pose.Bind(*open_clip);    // curves resolved by path; missing paths are skipped
//   pose.Begin();
//   pose.Add(open, 0.5f, 1.0f);          // open's curves at clip time 0.5, weight 1
//   pose.EndLayer(1.0f);
//   pose.Apply();                        // transforms and fields written
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/AnimatedProperties.h"
#include "engine/core/Object.h"

namespace engine {

class AnimationClip;
class GameObject;
class Transform;

class AnimationPose {
 public:
  // The default pose is made for no object: bound() is false until one is assigned.
  explicit AnimationPose(GameObject* root = nullptr);

  GameObject* root() const { return m_root.get(); }
  bool bound() const { return m_bound; }
  // The index for Add: 0, 1, ... in the order of the calls.
  int Bind(const AnimationClip& clip);
  int bindingCount() const { return static_cast<int>(m_bindings.size()); }

  // One frame: Begin, then per layer the Adds and EndLayer, then Apply.
  void Begin();
  // Accumulates binding's curves at clip time (already wrapped) with weight; overlapping
  // clips blend by their weights.
  void Add(int binding, float clip_time, float weight);
  // Closes a layer: its channels replace the lower layers' (the first layer), or blend over
  // them by weight.
  void EndLayer(float weight);
  void Apply();
  // The common case in one go: binding alone at full weight (one layer, no fade), then Apply.
  void ApplyOne(int binding, float clip_time);

 private:
  struct Channel {
    Handle<Object> target;                     // the component or game object (fields)
    const AnimatedProperty* property = nullptr;  // nullptr for a transform channel
  };
  struct TransformGroup {
    Handle<Transform> transform;
    TransformChannel kind = TransformChannel::None;
    int channel[3] = {-1, -1, -1};
  };
  struct Binding {
    const AnimationClip* clip = nullptr;
    // For ApplyOne: its steps in m_steps, then the curves of field channels.
    int first_step = 0, step_count = 0;
    int distinct = 0;                         // channels it drives
    bool fast = true;                         // ApplyOne may take the steps
    std::vector<std::pair<int, int>> fields;  // (curve, channel)
    std::vector<int> channel_of_curve;        // -1: skipped (the path or component is missing)
  };
  // One transform's vectors (position, Euler angles, scale) written straight from the
  // curves, each vector once (-1: that component kept; a vector without curves is not
  // written). The steps of every binding sit in one array and carry what they touch, so a
  // frame of many animated objects reads little memory besides the curves and the transforms.
  struct Step {
    Transform* transform = nullptr;  // nullptr once found destroyed
    int16_t curve[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};  // a clip of more curves takes the general path
    uint16_t segment[3][3] = {};      // each curve's piece last frame: playing moves little
  };

  int ChannelFor(const std::string& path, const std::string& type, const std::string& property);

  // What a frame reads comes first, together, inside the owning component: the facts of
  // the binding applied last, when the steps were last checked against destruction, and the
  // steps (inline while they are few: one clip on one object needs one).
  static constexpr int kInlineSteps = 3;
  Step* steps() { return m_step_count <= kInlineSteps ? m_inline_steps : m_more_steps.data(); }
  void AddStep(const Step& step, const ObjectCell* cell);
  const AnimationClip* m_last_clip = nullptr;
  uint64_t m_checked_at = ~uint64_t{0};  // Object::destroyCount() when the steps were checked
  int m_last_binding = -1;
  int m_step_count = 0;
  int16_t m_last_first = 0, m_last_count = 0;
  bool m_last_has_fields = false;
  bool m_bound = false;
  Step m_inline_steps[kInlineSteps];
  std::vector<Step> m_more_steps;          // all of them, once there are more than kInlineSteps
  std::vector<const ObjectCell*> m_cells;  // each step's transform, kept alive by the groups' handles
  std::vector<Binding> m_bindings;
  Handle<GameObject> m_root;
  std::map<std::tuple<std::string, std::string, std::string>, int> m_index;
  std::vector<Channel> m_channels;
  std::vector<TransformGroup> m_groups;
  std::vector<int> m_field_channels;  // the channels with a setter
  // The layer being added (sum of weight × value, sum of weights) and the composed pose.
  std::vector<float> m_sum, m_weight, m_out;
  std::vector<char> m_has_out;
  bool m_first_layer = true;
};

}  // namespace engine
