// The timeline player and its graph.
#include "engine/anim/PlayableDirector.h"

#include <cmath>

#include "engine/anim/AnimationAssets.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

template <>
struct FieldTraits<DirectorBinding> {
  static nlohmann::json ToJson(const DirectorBinding& b, FieldContext& ctx) {
    return {{"track", b.track}, {"object", FieldTraits<Handle<Object>>::ToJson(b.object, ctx)}};
  }
  static std::string FromJson(const nlohmann::json& j, DirectorBinding& b, FieldContext& ctx) {
    // With two keys the second must be "object", so a misspelt key is an error instead of an
    // unbound track.
    if (!j.is_object() || !j.contains("track") || !j["track"].is_string() || j.size() > 2 ||
        (j.size() == 2 && !j.contains("object"))) {
      return "a binding is {\"track\": name, \"object\": reference}";
    }
    b.track = j["track"].get<std::string>();
    return j.contains("object") ? FieldTraits<Handle<Object>>::FromJson(j["object"], b.object, ctx) : std::string();
  }
};

void PlayableDirector::set_playableAsset(std::shared_ptr<PlayableAsset> asset) {
  if (asset == m_asset) return;
  // The graph points into the old asset's tracks, so it must go while m_asset still holds them.
  Stop();
  m_asset = std::move(asset);
}

void PlayableDirector::set_playableAsset(PlayableAsset* asset) {
  if (asset == m_asset.get()) return;
  // A raw pointer carries no ownership, so the director keeps a copy, which still shares the
  // tracks. Null or a non-timeline clears the asset.
  if (auto* t = dynamic_cast<TimelineAsset*>(asset)) set_playableAsset(std::static_pointer_cast<PlayableAsset>(t->Copy()));
  else set_playableAsset(std::shared_ptr<PlayableAsset>());
}

void PlayableDirector::SetGenericBinding(const std::string& track, Object* object) {
  for (DirectorBinding& b : bindings) {
    if (b.track == track) {
      b.object = object;
      return;
    }
  }
  bindings.push_back({track, Handle<Object>(object)});
}

Object* PlayableDirector::GetGenericBinding(const std::string& track) const {
  for (const DirectorBinding& b : bindings)
    if (b.track == track) return b.object.get();
  return nullptr;
}

Object* PlayableDirector::Bound(const TrackAsset& track) const { return GetGenericBinding(track.name); }

// -- The graph ----------------------------------------------------------------------------

void PlayableDirector::BuildGraph() {
  if (m_graph_built) return;
  m_graph_built = true;
  TimelineAsset* tl = timeline();
  if (tl == nullptr) return;
  for (TrackAsset& track : tl->GetOutputTracks()) {
    const TrackKind* kind = TrackKinds::Find(track.kind);
    TrackGraph g;
    g.track = &track;
    // Muted tracks are built too, so that Process can start them when the mute is lifted.
    g.muted = track.muted;
    g.mixer = std::make_unique<Playable>(kind && kind->makeMixer ? kind->makeMixer(track)
                                                                 : std::make_unique<PlayableBehaviour>());
    // Inputs are added in clip order; Process relies on input i belonging to track.clips[i].
    for (const TimelineClip& clip : track.clips) {
      auto input = std::make_unique<Playable>(clip.asset->CreatePlayable(gameObject()));
      input->SetDuration(clip.duration);
      g.mixer->AddInput(std::move(input));
    }
    m_graph.push_back(std::move(g));
  }
  // Callbacks run after the whole graph stands, inputs before their mixer; DestroyGraph stops them
  // the other way round.
  for (TrackGraph& g : m_graph) {
    if (g.muted) continue;
    for (int i = 0; i < g.mixer->GetInputCount(); ++i) g.mixer->GetInput(i).behaviour()->OnGraphStart(g.mixer->GetInput(i));
    g.mixer->behaviour()->OnGraphStart(*g.mixer);
  }
}

void PlayableDirector::DestroyGraph() {
  // The graph is moved out and the members reset first, so an OnGraphStop that calls back into
  // Stop finds nothing left to destroy.
  std::vector<TrackGraph> graph = std::move(m_graph);
  m_graph.clear();
  m_graph_built = false;
  for (TrackGraph& g : graph) {
    if (g.muted) continue;
    g.mixer->behaviour()->OnGraphStop(*g.mixer);
    for (int i = 0; i < g.mixer->GetInputCount(); ++i) g.mixer->GetInput(i).behaviour()->OnGraphStop(g.mixer->GetInput(i));
  }
}

void PlayableDirector::RebuildGraph() {
  DestroyGraph();
  BuildGraph();
}

void PlayableDirector::Process(double at, float dt) {
  for (TrackGraph& g : m_graph) {
    // A mute set while playing silences the track from this frame on.
    if (g.track->muted != g.muted) {
      g.muted = g.track->muted;
      if (g.muted) g.mixer->behaviour()->OnGraphStop(*g.mixer);
      else g.mixer->behaviour()->OnGraphStart(*g.mixer);
    }
    if (g.muted) continue;
    Object* bound = Bound(*g.track);
    g.mixer->SetTime(at);
    for (int i = 0; i < g.mixer->GetInputCount(); ++i) {
      const TimelineClip& clip = g.track->clips[i];
      const float w = clip.WeightAt(at);
      Playable& input = g.mixer->GetInput(i);
      g.mixer->SetInputWeight(i, w);
      // Local time is held within the clip: with start 0.5 and duration 1, a director time of
      // 1.625 gives 1.125, clamped to 1.
      input.SetTime(std::clamp(at - clip.start, 0.0, clip.duration));
      if (w > 0) input.behaviour()->ProcessFrame(input, {at, dt, w}, bound);
    }
    // Runs after the weights are set, even when they are all 0, so the mixer can react to a clip
    // having ended.
    g.mixer->behaviour()->ProcessFrame(*g.mixer, {at, dt, 1}, bound);
  }
}

// Sends the markers in (from, to], so consecutive steps do not share one: with steps 0 to 0.5 and
// 0.5 to 1, a marker at 0.5 belongs to the first. include_from closes the start for a fresh play
// or a new loop.
void PlayableDirector::FireSignals(double from, double to, bool include_from) {
  TimelineAsset* tl = timeline();
  if (tl == nullptr) return;
  Handle<GameObject> self(gameObject());
  for (const TrackAsset& track : tl->GetOutputTracks()) {
    if (track.muted) continue;
    for (const SignalMarker& m : track.markers) {
      if (!(m.time > from || (include_from && m.time == from)) || m.time > to) continue;
      // Looked up anew for each marker, since a message may change bindings or destroy objects. A
      // track without a bound object sends to the director's own object.
      Handle<GameObject> target(BoundGameObject(Bound(track)));
      if (!target) target = self;
      if (!target) return;
      target->SendMessage(m.method, m.text);
    }
  }
}

// -- Playing ------------------------------------------------------------------------------

void PlayableDirector::Play() {
  if (!m_asset) return;
  BuildGraph();
  if (m_state == PlayState::Playing) return;
  m_state = PlayState::Playing;
  // Makes the next Update include markers exactly at the current time; without it a marker at 0
  // would be skipped.
  m_fresh = true;
}

void PlayableDirector::Pause() { m_state = PlayState::Paused; }

void PlayableDirector::Stop() {
  m_state = PlayState::Paused;
  time = 0;
  DestroyGraph();
}

void PlayableDirector::Evaluate() {
  if (!m_asset) return;
  BuildGraph();
  Process(time, 0);
}

void PlayableDirector::Awake() {
  if (playOnAwake) Play();
}

void PlayableDirector::Update() {
  if (m_state != PlayState::Playing) return;
  const float dt = Time::deltaTime();
  const double from = time, dur = duration();
  const bool fresh = m_fresh;
  m_fresh = false;
  time += dt;
  if (time < dur) {
    Process(time, dt);
    FireSignals(from, time, fresh);
    return;
  }
  switch (extrapolationMode) {
    case DirectorWrapMode::Hold:
      // Pinned to the end, so later steps span dur to dur and fire no marker again.
      time = dur;
      Process(time, dt);
      FireSignals(from, dur, fresh);
      break;
    case DirectorWrapMode::Loop:
      // A step from 1 to 2.25 in a 2 second timeline wraps to 0.25; the guard avoids fmod by zero,
      // which gives NaN.
      time = dur > 0 ? std::fmod(time, dur) : 0;
      Process(time, dt);
      // The wrapped step is two spans: the rest of the old round, then the new one from 0
      // inclusive.
      FireSignals(from, dur, fresh);
      FireSignals(0, time, true);
      break;
    case DirectorWrapMode::None: {
      // A signal may destroy this director, so the handle is checked before Stop touches its
      // members.
      Handle<PlayableDirector> self(this);
      Process(dur, dt);
      FireSignals(from, dur, fresh);
      if (self) Stop();
      break;
    }
  }
}

void PlayableDirector::OnDestroy() { DestroyGraph(); }

void PlayableDirector::RegisterComponentType() {
  ComponentType::Register<PlayableDirector>("PlayableDirector")
      .Property<std::shared_ptr<TimelineAsset>>(
          "playableAsset",
          [](const Component& c) {
            const auto& d = static_cast<const PlayableDirector&>(c);
            return std::dynamic_pointer_cast<TimelineAsset>(d.m_asset);
          },
          [](Component& c, std::shared_ptr<TimelineAsset> v) {
            // Goes through the setter so that a running graph is stopped first; the shared_ptr
            // overload shares the timeline instead of copying it.
            static_cast<PlayableDirector&>(c).set_playableAsset(std::static_pointer_cast<PlayableAsset>(v));
          })
      .Field("bindings", &PlayableDirector::bindings)
      .Field("playOnAwake", &PlayableDirector::playOnAwake)
      .Field("extrapolationMode", &PlayableDirector::extrapolationMode)
      .Field("time", &PlayableDirector::time);
}

}  // namespace engine
