// The playable graph's pieces: behaviours processed every frame, the nodes that carry their
// inputs and weights, and the assets that make them.
//
//   class Spin : public engine::PlayableBehaviour {
//     void ProcessFrame(engine::Playable& p, const engine::FrameData& info, engine::Object* bound) override {
//       for (int i = 0; i < p.GetInputCount(); ++i) p.GetInputWeight(i);   // 1 inside clip i
//     }
//   };
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Playable;

struct FrameData {
  double time = 0;         // the director's time
  float deltaTime = 0;     // since the last frame (0 for Evaluate)
  float weight = 1;        // of this playable in its mixer (1 for a mixer)
};

class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnGraphStart(Playable&) {}
  virtual void OnGraphStop(Playable&) {}
  // bound is the object the director binds to the track (nullptr when none).
  virtual void ProcessFrame(Playable&, const FrameData&, Object* /*bound*/) {}
};

// A node of the graph: its behaviour, its inputs with their weights, and its local time.
class Playable {
 public:
  explicit Playable(std::unique_ptr<PlayableBehaviour> behaviour) : m_behaviour(std::move(behaviour)) {}

  PlayableBehaviour* behaviour() const { return m_behaviour.get(); }
  template <class T>
  T* GetBehaviour() const { return dynamic_cast<T*>(m_behaviour.get()); }

  int GetInputCount() const { return static_cast<int>(m_inputs.size()); }
  Playable& GetInput(int i) const { return *m_inputs[i]; }
  float GetInputWeight(int i) const { return m_weights[i]; }
  void SetInputWeight(int i, float w) { m_weights[i] = w; }
  void AddInput(std::unique_ptr<Playable> input) {
    m_inputs.push_back(std::move(input));
    m_weights.push_back(0);
  }
  // Seconds into the clip for a clip's playable, the director's time for a mixer.
  double GetTime() const { return m_time; }
  void SetTime(double t) { m_time = t; }
  // Seconds of the clip (0 for a mixer).
  double GetDuration() const { return m_duration; }
  void SetDuration(double d) { m_duration = d; }

 private:
  std::unique_ptr<PlayableBehaviour> m_behaviour;
  std::vector<std::unique_ptr<Playable>> m_inputs;
  std::vector<float> m_weights;
  double m_time = 0;
  double m_duration = 0;
};

// What a timeline clip plays (and the timeline itself).
class PlayableAsset : public Object {
 public:
  explicit PlayableAsset(std::string name = {}) : Object(std::move(name)) {}
  // A new behaviour for one clip of the graph; owner is the director's object.
  virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(GameObject* owner) const {
    (void)owner;
    return std::make_unique<PlayableBehaviour>();
  }
  virtual double duration() const { return 0; }
};

// The scene object a track binding stands for: the object itself, or a component's object;
// none for anything else.
GameObject* BoundGameObject(Object* binding);

}  // namespace engine
