// The timeline player on a scene object: plays a TimelineAsset through a playable graph,
// one mixer per output track with one input per clip, on the game clock.
//
//   auto* director = go->AddComponent<engine::PlayableDirector>();
//   director->set_playableAsset(timeline);           // tracks "Door" (animation), "Fx" (signal)
//   director->SetGenericBinding("Door", door);
//   director->Play();
//   player.Step(0.5f);       // time 0.5: "Door" posed at 0.5, "Fx" markers up to 0.5 called
//   director->Stop();        // time 0, state Paused, graph gone
// Scene data: "playableAsset" (inline or an asset name), "bindings" ([{"track", "object"}]),
// "playOnAwake", "extrapolationMode" (0 hold, 1 loop, 2 none), "time".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Playable.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Behaviour.h"

namespace engine {

enum class PlayState { Paused = 0, Playing = 1 };
// At the end: hold the last frame (still playing), start again, or stop.
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };

struct DirectorBinding {
  std::string track;
  Handle<Object> object;
};

class PlayableDirector : public Behaviour {
 public:
  double time = 0;
  bool playOnAwake = true;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;

  PlayableAsset* playableAsset() const { return m_asset.get(); }
  TimelineAsset* timeline() const { return dynamic_cast<TimelineAsset*>(m_asset.get()); }
  // Stops what plays; a timeline from elsewhere (a bundle) is shared, not taken.
  void set_playableAsset(std::shared_ptr<PlayableAsset> asset);
  void set_playableAsset(PlayableAsset* asset);
  PlayState state() const { return m_state; }
  double duration() const { return m_asset ? m_asset->duration() : 0; }

  void Play();
  void Pause();
  // Back to time 0, paused, the graph destroyed.
  void Stop();
  // Processes the graph at the current time without advancing it.
  void Evaluate();
  void RebuildGraph();

  void SetGenericBinding(const std::string& track, Object* object);
  Object* GetGenericBinding(const std::string& track) const;
  std::vector<DirectorBinding> bindings;

  static void RegisterComponentType();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct TrackGraph {
    TrackAsset* track = nullptr;
    std::unique_ptr<Playable> mixer;
    bool muted = false;
  };

  void BuildGraph();
  void DestroyGraph();
  void Process(double at, float dt);
  void FireSignals(double from, double to, bool include_from);
  Object* Bound(const TrackAsset& track) const;

  std::shared_ptr<PlayableAsset> m_asset;
  PlayState m_state = PlayState::Paused;
  std::vector<TrackGraph> m_graph;
  bool m_graph_built = false;
  bool m_fresh = false;  // the first step of a play includes markers at its start
};

}  // namespace engine
