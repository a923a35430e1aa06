// Access to the persistent root object: its routine host and its sound-effect sources.
#include "scripting/AsyncLoader.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"

engine::Handle<AppAsyncLoader> AsyncLoader::appInstance;
std::array<engine::Handle<engine::AudioSource>, 4> AsyncLoader::gameSoundEffects;
engine::Handle<engine::GameObject> AsyncLoader::lastObject;

namespace {

constexpr std::string_view kBootObject = "FerruleApp";
constexpr std::string_view kRootName = "AppGlobalMgr";
constexpr std::string_view kSoundPrefix = "gameSoundEffect";

void TakeSoundSources(engine::GameObject& root) {
  engine::Transform* t = root.transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* child = t->GetChild(i)->gameObject();
    const std::string& name = child->name();
    if (name.compare(0, kSoundPrefix.size(), kSoundPrefix) != 0) continue;
    const char digit = name.back();
    // The array has four slots: only a final digit 1 to 4 names one.
    if (name.size() == kSoundPrefix.size() || digit < '1' || digit > '4') {
      engine::Log::Warning("AsyncLoader: \"" + name + "\" names no sound slot 1 to 4; skipped", child);
      continue;
    }
    AsyncLoader::gameSoundEffects[static_cast<size_t>(digit - '1')] =
        child->GetComponent<engine::AudioSource>();
  }
}

}  // namespace

int AsyncLoader::Init() {
  engine::GameObject* found = engine::GameObject::Find(kBootObject);
  if (lastObject) {
    // A later boot: the new scene's copy goes, the kept root and its routines stay.
    if (found != nullptr) engine::Object::Destroy(found);
    return 0;
  }
  if (found == nullptr) {
    engine::Log::Error("AsyncLoader: no scene object named \"FerruleApp\"; an empty \"AppGlobalMgr\" stands in");
    found = engine::GameObject::Create(std::string(kRootName));
  }
  if (engine::Transform* parent = found->transform()->parent()) {
    // Only a root object outlives a scene load; left where it is, the routines and the
    // frame step would silently stop at the next one. Moved to the root, and said loudly.
    engine::Log::Error("AsyncLoader: \"FerruleApp\" is not a root object (its parent is \"" +
                           parent->gameObject()->name() + "\"); moved to the root to survive scene loads",
                       found);
    found->transform()->SetParent(nullptr, true);
  }
  found->set_name(std::string(kRootName));
  lastObject = found;
  engine::Object::DontDestroyOnLoad(found);
  appInstance = found->AddComponent<AppAsyncLoader>();
  TakeSoundSources(*found);
  return 0;
}

void AsyncLoader::ResetForTests() {
  appInstance = nullptr;
  lastObject = nullptr;
  gameSoundEffects = {};
}
