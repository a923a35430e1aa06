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
  explicit AnimationPose(GameObject* root = nullptr);

  GameObject* root() const { return m_root.get(); }
  // The index for Add. A clip bound twice gets its first index back.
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
    std::vector<int> channel_of_curve;  // -1: skipped (the path or component is missing)
  };

  int ChannelFor(const std::string& path, const std::string& type, const std::string& property);

  Handle<GameObject> m_root;
  std::map<std::tuple<std::string, std::string, std::string>, int> m_index;
  std::vector<Channel> m_channels;
  std::vector<TransformGroup> m_groups;
  std::vector<Binding> m_bindings;
  // The layer being added (sum of weight × value, sum of weights) and the composed pose.
  std::vector<float> m_sum, m_weight, m_out;
  std::vector<char> m_has_out;
  bool m_first_layer = true;
};

}  // namespace engine
