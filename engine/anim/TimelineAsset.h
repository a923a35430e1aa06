// Timelines: output tracks of clips and signal markers, and the track kinds by name.
//
//   std::string error;
//   auto timeline = engine::TimelineAsset::FromJson(doc, "Intro.playable", error);
//   timeline->GetOutputTrack(0)->name;   // "Door"
//   timeline->duration();                // the end of the last clip or marker
//   engine::TrackKinds::Register("ScaleTweenTrack", {make_clip_asset, make_mixer});
// The data format is in docs/animation.md.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Playable.h"

namespace engine {

class TrackAsset;

struct TimelineClip {
  double start = 0;
  double duration = 0;
  double easeInDuration = 0;
  double easeOutDuration = 0;
  std::shared_ptr<PlayableAsset> asset;
  std::string displayName;

  double end() const { return start + duration; }
  // 1 inside the clip, ramped over its eases, 0 outside.
  float WeightAt(double time) const;
};

struct SignalMarker {
  double time = 0;
  std::string method;  // called by name on the bound object's components
  std::string text;
};

struct TrackKind {
  // Makes the asset a clip of this kind plays from its "asset" data (null when absent);
  // nullptr and error when the data is wrong.
  std::function<std::shared_ptr<PlayableAsset>(const nlohmann::json& data, std::string& error)> makeClipAsset;
  // The track's mixer, given one input per clip.
  std::function<std::unique_ptr<PlayableBehaviour>(const TrackAsset& track)> makeMixer;
};

// Kinds by name: "animation", "activation", "audio", "signal" and those the system adds.
class TrackKinds {
 public:
  // A second registration of a name replaces the first.
  static void Register(std::string name, TrackKind kind);
  static const TrackKind* Find(std::string_view name);
};

class TrackAsset {
 public:
  std::string name;
  std::string kind;
  bool muted = false;
  std::vector<TimelineClip> clips;
  std::vector<SignalMarker> markers;
};

class TimelineAsset : public PlayableAsset {
 public:
  explicit TimelineAsset(std::string name = {}) : PlayableAsset(std::move(name)) {}

  // nullptr and error (naming asset) on unknown keys or track kinds, or bad clip data.
  static std::shared_ptr<TimelineAsset> FromJson(const nlohmann::json& doc, const std::string& asset,
                                                 std::string& error);
  nlohmann::json ToJson() const { return m_source; }
  std::shared_ptr<TimelineAsset> Copy() const;
  // The same content into out (which keeps its identity).
  void CopyTo(TimelineAsset& out) const;

  double duration() const override;
  int outputTrackCount() const { return static_cast<int>(m_tracks->size()); }
  TrackAsset* GetOutputTrack(int i) const { return i >= 0 && i < outputTrackCount() ? &(*m_tracks)[i] : nullptr; }
  // The tracks are shared by copies (a mute reaches every director playing the timeline);
  // their number never changes after the load.
  std::vector<TrackAsset>& GetOutputTracks() const { return *m_tracks; }

 private:
  std::shared_ptr<std::vector<TrackAsset>> m_tracks = std::make_shared<std::vector<TrackAsset>>();
  double m_duration = -1;  // from data; computed when absent
  nlohmann::json m_source;
};

}  // namespace engine
