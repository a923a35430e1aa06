// The built-in track kinds: animation, activation, audio and signals.
#include <memory>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationData.h"
#include "engine/anim/AnimationPose.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {

// Tries the object itself first, then the owner of a component. Null and other kinds of Object
// both come back as nullptr, so the mixers below need a single null test to cover an unbound
// track.
GameObject* BoundGameObject(Object* o) {
  if (o == nullptr) return nullptr;
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  return nullptr;
}

namespace {

// -- Animation ----------------------------------------------------------------------------

class AnimationPlayableAsset : public PlayableAsset {
 public:
  std::shared_ptr<AnimationClip> clip;
};

// Blends the clips under the playhead by their weights into the bound object's pose.
class AnimationMixer : public PlayableBehaviour {
 public:
  // Keeps a reference and no copy, so the track has to outlive the mixer.
  explicit AnimationMixer(const TrackAsset& track) : m_track(track) {}

  void ProcessFrame(Playable& playable, const FrameData&, Object* bound) override {
    GameObject* root = BoundGameObject(bound);
    if (root == nullptr) return;
    // Bindings belong to the pose they were made with, so a new root means a new pose and a fresh
    // m_binding. While the root stays the same, both are reused from frame to frame.
    if (!m_pose || m_pose->root() != root) {
      m_pose = std::make_unique<AnimationPose>(root);
      m_binding.clear();
      for (const TimelineClip& c : m_track.clips) {
        auto* a = static_cast<AnimationPlayableAsset*>(c.asset.get());
        // A clip without an animation still takes a slot, holding -1, so that input i,
        // m_track.clips[i] and m_binding[i] go on meaning the same clip.
        m_binding.push_back(a->clip ? m_pose->Bind(*a->clip) : -1);
      }
    }
    bool any = false;
    m_pose->Begin();
    for (int i = 0; i < playable.GetInputCount(); ++i) {
      const float w = playable.GetInputWeight(i);
      auto* a = static_cast<AnimationPlayableAsset*>(m_track.clips[i].asset.get());
      // Besides skipping clips with no weight, this keeps a -1 binding from reaching Add and an
      // empty clip pointer from being followed below.
      if (w <= 0 || !a->clip) continue;
      any = true;
      m_pose->Add(m_binding[i], a->clip->WrapTime(static_cast<float>(playable.GetInput(i).GetTime())), w);
    }
    // With nothing added, the frame ends before Apply, so the mixer writes no pose to the object.
    if (!any) return;
    m_pose->EndLayer(1);
    m_pose->Apply();
  }

 private:
  const TrackAsset& m_track;
  std::unique_ptr<AnimationPose> m_pose;
  // Runs parallel to m_track.clips: one binding per clip, in the same order.
  std::vector<int> m_binding;
};

// -- Activation ---------------------------------------------------------------------------

class ActivationMixer : public PlayableBehaviour {
 public:
  void ProcessFrame(Playable& playable, const FrameData&, Object* bound) override {
    GameObject* go = BoundGameObject(bound);
    if (go == nullptr) return;
    bool inside = false;
    // One input with a weight above zero is enough: weights 0 and 0.3 give true, while a track
    // without inputs gives false and so switches the object off.
    for (int i = 0; i < playable.GetInputCount(); ++i) inside = inside || playable.GetInputWeight(i) > 0;
    // SetActive is called on a difference alone, so a frame that changes nothing doesn't call it.
    if (go->activeSelf() != inside) go->SetActive(inside);
  }
};

// -- Audio ----------------------------------------------------------------------------------

// Plays the bound source's clip while the playhead is inside one of the track's clips.
class AudioMixer : public PlayableBehaviour {
 public:
  void ProcessFrame(Playable& playable, const FrameData&, Object* bound) override {
    // The binding may be the source itself. Otherwise the source is looked up on the bound object,
    // or on the owner of another bound component.
    auto* source = dynamic_cast<AudioSource*>(bound);
    if (source == nullptr) {
      if (GameObject* go = BoundGameObject(bound)) source = go->GetComponent<AudioSource>();
    }
    if (source == nullptr) return;
    bool inside = false;
    for (int i = 0; i < playable.GetInputCount(); ++i) inside = inside || playable.GetInputWeight(i) > 0;
    // Works on changes between frames: Play on entering, Stop on leaving. Going straight from
    // weights {1, 0} to {0, 1} keeps inside true, so the source plays on across the two clips.
    if (inside && !m_playing) source->Play();
    if (!inside && m_playing) source->Stop();
    m_playing = inside;
    // Remembered because OnGraphStop isn't given the bound object.
    m_source = source;
  }
  void OnGraphStop(Playable&) override {
    // The handle is tested too, as the source may have been destroyed since the last frame.
    // Clearing the flag lets a later run call Play again.
    if (m_playing && m_source) m_source->Stop();
    m_playing = false;
  }

 private:
  bool m_playing = false;
  Handle<AudioSource> m_source;
};

// Accepts null or {} and refuses the rest, so {"volume": 1} sets the error and returns nullptr.
std::shared_ptr<PlayableAsset> PlainAsset(const nlohmann::json& data, std::string& error) {
  if (!data.is_null() && !(data.is_object() && data.empty())) {
    error = "this track's clips take no asset data";
    return nullptr;
  }
  return std::make_shared<PlayableAsset>();
}

}  // namespace

void RegisterBuiltinTrackKinds() {
  // The flag outlives the call, so a second call registers nothing again.
  static bool done = false;
  if (done) return;
  done = true;
  TrackKinds::Register(
      "animation",
      {[](const nlohmann::json& data, std::string& error) -> std::shared_ptr<PlayableAsset> {
         if (!anim_detail::OnlyKeys(data, {"clip"}, "animation clip asset", error)) return nullptr;
         // AnimationMixer casts its clips' assets to this type without a check, so this reader
         // must go on producing it.
         auto asset = std::make_shared<AnimationPlayableAsset>();
         asset->clip = AnimationAssets::Read<AnimationClip>(data.value("clip", nlohmann::json()), error);
         if (!asset->clip) {
           // A reason already given by Read is kept; the general message fills in when there is
           // none.
           if (error.empty()) error = "an animation clip asset needs a \"clip\"";
           return nullptr;
         }
         return asset;
       },
       [](const TrackAsset& track) { return std::make_unique<AnimationMixer>(track); }});
  TrackKinds::Register("activation", {PlainAsset, [](const TrackAsset&) { return std::make_unique<ActivationMixer>(); }});
  TrackKinds::Register("audio", {PlainAsset, [](const TrackAsset&) { return std::make_unique<AudioMixer>(); }});
  // The mixer is the base PlayableBehaviour itself, without the ProcessFrame overrides of the
  // mixers above.
  TrackKinds::Register("signal", {PlainAsset, [](const TrackAsset&) { return std::make_unique<PlayableBehaviour>(); }});
}

}  // namespace engine
