// Reading timelines, clip weights, and the registry of track kinds.
#include "engine/anim/TimelineAsset.h"

#include <algorithm>
#include <map>

#include "engine/anim/AnimationData.h"

namespace engine {

void RegisterBuiltinTrackKinds();  // TimelineTracks.cpp

using anim_detail::OnlyKeys;
using anim_detail::ReadBool;
using anim_detail::ReadList;
using anim_detail::ReadNumber;
using anim_detail::ReadText;

namespace {

// A function-local static is built on first use, so kinds can be registered from other static
// initialisers. std::less<> lets Find look up a string_view without making a string.
std::map<std::string, TrackKind, std::less<>>& Kinds() {
  static std::map<std::string, TrackKind, std::less<>> kinds;
  return kinds;
}

}  // namespace

void TrackKinds::Register(std::string name, TrackKind kind) { Kinds()[std::move(name)] = std::move(kind); }

const TrackKind* TrackKinds::Find(std::string_view name) {
  // Runs on every lookup, so callers need no setup and it must bear repeated calls.
  RegisterBuiltinTrackKinds();
  auto it = Kinds().find(name);
  return it == Kinds().end() ? nullptr : &it->second;
}

// A clip from 0 to 1 with ease in 0.5 and ease out 0.25 weighs 0.5 at 0.25, 1 at 0.75 and 0.5 at
// 0.875. Where the eases overlap, the lower ramp wins. Both ends count as inside, so clips that
// meet without eases both weigh 1 at the shared time.
float TimelineClip::WeightAt(double time) const {
  if (time < start || time > end() || duration <= 0) return 0;
  double w = 1;
  if (easeInDuration > 0 && time < start + easeInDuration) w = std::min(w, (time - start) / easeInDuration);
  if (easeOutDuration > 0 && time > end() - easeOutDuration) w = std::min(w, (end() - time) / easeOutDuration);
  return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

std::shared_ptr<TimelineAsset> TimelineAsset::Copy() const {
  auto copy = std::make_shared<TimelineAsset>();
  CopyTo(*copy);
  return copy;
}

void TimelineAsset::CopyTo(TimelineAsset& out) const {
  TimelineAsset* copy = &out;
  copy->set_name(name());
  // Copies the pointer, not the tracks, so a mute through either timeline shows in both.
  copy->m_tracks = m_tracks;
  copy->m_duration = m_duration;
  copy->m_source = m_source;
}

double TimelineAsset::duration() const {
  // A duration in the data wins over the content, even when shorter; -1 means compute it. Clips
  // ending at 1 and 2 with a marker at 1.5 give 2.
  if (m_duration >= 0) return m_duration;
  double end = 0;
  for (const TrackAsset& t : *m_tracks) {
    for (const TimelineClip& c : t.clips) end = std::max(end, c.end());
    for (const SignalMarker& m : t.markers) end = std::max(end, m.time);
  }
  return end;
}

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const nlohmann::json& doc, const std::string& asset,
                                                       std::string& error) {
  const std::string where = "Timeline '" + asset + "'";
  auto timeline = std::make_shared<TimelineAsset>(asset);
  // The starting values stand for absent keys: the name falls back to the asset's and the duration
  // stays -1.
  std::string name = asset;
  float duration = -1;
  nlohmann::json tracks;
  if (!OnlyKeys(doc, {"name", "duration", "tracks"}, where, error) || !ReadText(doc, "name", name, where, error) ||
      !ReadNumber(doc, "duration", duration, where, error) || !ReadList(doc, "tracks", tracks, where, error)) {
    return nullptr;
  }
  timeline->set_name(name);
  timeline->m_duration = duration;
  for (size_t ti = 0; ti < tracks.size(); ++ti) {
    const std::string at = where + " track " + std::to_string(ti);
    const nlohmann::json& t = tracks[ti];
    TrackAsset track;
    nlohmann::json clips, markers;
    if (!OnlyKeys(t, {"name", "kind", "muted", "clips", "markers"}, at, error) ||
        !ReadText(t, "name", track.name, at, error) || !ReadText(t, "kind", track.kind, at, error) ||
        !ReadBool(t, "muted", track.muted, at, error) || !ReadList(t, "clips", clips, at, error) ||
        !ReadList(t, "markers", markers, at, error)) {
      return nullptr;
    }
    // Needed before the clips, as the kind makes their assets; a kind must therefore be registered
    // before a timeline using it is loaded.
    const TrackKind* kind = TrackKinds::Find(track.kind);
    if (kind == nullptr) {
      error = at + ": unknown track kind '" + track.kind + "'";
      return nullptr;
    }
    for (size_t ci = 0; ci < clips.size(); ++ci) {
      const std::string cat = at + " clip " + std::to_string(ci);
      const nlohmann::json& c = clips[ci];
      float start = 0, dur = 0, ease_in = 0, ease_out = 0;
      TimelineClip clip;
      if (!OnlyKeys(c, {"name", "start", "duration", "easeIn", "easeOut", "asset"}, cat, error) ||
          !ReadText(c, "name", clip.displayName, cat, error) || !ReadNumber(c, "start", start, cat, error) ||
          !ReadNumber(c, "duration", dur, cat, error) || !ReadNumber(c, "easeIn", ease_in, cat, error) ||
          !ReadNumber(c, "easeOut", ease_out, cat, error)) {
        return nullptr;
      }
      // The director clamps local time to 0..duration, which needs a duration that is not
      // negative.
      if (dur < 0 || ease_in < 0 || ease_out < 0) {
        error = cat + ": durations cannot be negative";
        return nullptr;
      }
      clip.start = start;
      clip.duration = dur;
      clip.easeInDuration = ease_in;
      clip.easeOutDuration = ease_out;
      std::string asset_error;
      // A missing "asset" reaches the maker as null. Past the check below the asset is non-null,
      // which BuildGraph relies on when it calls CreatePlayable.
      clip.asset = kind->makeClipAsset ? kind->makeClipAsset(c.value("asset", nlohmann::json()), asset_error)
                                       : std::make_shared<PlayableAsset>();
      if (!clip.asset) {
        error = cat + ": " + asset_error;
        return nullptr;
      }
      track.clips.push_back(std::move(clip));
    }
    for (size_t mi = 0; mi < markers.size(); ++mi) {
      const std::string mat = at + " marker " + std::to_string(mi);
      SignalMarker m;
      float time = 0;
      if (!OnlyKeys(markers[mi], {"time", "method", "text"}, mat, error) ||
          !ReadNumber(markers[mi], "time", time, mat, error) || !ReadText(markers[mi], "method", m.method, mat, error) ||
          !ReadText(markers[mi], "text", m.text, mat, error)) {
        return nullptr;
      }
      if (m.method.empty()) {
        error = mat + ": \"method\" is missing";
        return nullptr;
      }
      m.time = time;
      track.markers.push_back(std::move(m));
    }
    // FireSignals sends markers in stored order, so sorting keeps a step that spans several in
    // time order; the stable sort leaves equal times as written.
    std::stable_sort(track.markers.begin(), track.markers.end(),
                     [](const SignalMarker& a, const SignalMarker& b) { return a.time < b.time; });
    timeline->m_tracks->push_back(std::move(track));
  }
  // ToJson returns this document as loaded, so a later mute does not show in it.
  timeline->m_source = doc;
  return timeline;
}

}  // namespace engine
