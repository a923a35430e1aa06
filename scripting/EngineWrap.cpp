// The engine's types as the scripts see them, in the module "Engine".
#include "scripting/EngineWrap.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetType.h"
#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/core/EngineCallbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayableDirector.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"

namespace {

using engine::lua::Overload;

// -- Objects ---------------------------------------------------------------------------------

engine::GameObject* InstantiateAt(engine::GameObject* original, engine::Transform* parent) {
  return engine::Object::Instantiate(original, parent);
}
engine::GameObject* InstantiateRoot(engine::GameObject* original) {
  return engine::Object::Instantiate(original);
}

void PlayOneShot(engine::AudioSource& source, engine::AudioClip* clip) { source.PlayOneShot(clip); }

void RegisterObjects(engine::lua::ModuleBuilder module) {
  using engine::Object;
  module.Class<Object>("Object")
      .Func("GetInstanceID", &Object::GetInstanceID)
      .Func("Destroy", &Object::Destroy)
      .Func("DestroyImmediate", &Object::DestroyImmediate)
      .Func("DontDestroyOnLoad", &Object::DontDestroyOnLoad)
      .Func("Instantiate", Overload(&InstantiateRoot, &InstantiateAt))
      .Var("name", &Object::name, &Object::set_name)
      .End();

  using engine::GameObject;
  module.Class<GameObject, Object>("GameObject")
      .Func("Find", &GameObject::Find)
      .Func("SetActive", &GameObject::SetActive)
      .Func("CompareTag", &GameObject::CompareTag)
      .Func("GetComponent",
            static_cast<engine::Component* (GameObject::*)(std::string_view) const>(&GameObject::GetComponent))
      .Var("transform", &GameObject::transform)
      .Var("activeSelf", &GameObject::activeSelf)
      .Var("activeInHierarchy", &GameObject::activeInHierarchy)
      .Var("layer", &GameObject::layer, &GameObject::set_layer)
      .Var("tag", &GameObject::tag, &GameObject::set_tag)
      .End();

  using engine::Component;
  module.Class<Component, Object>("Component")
      .Func("CompareTag", &Component::CompareTag)
      .Var("gameObject", &Component::gameObject)
      .Var("transform", &Component::transform)
      .Var("tag", &Component::tag)
      .End();

  using engine::Transform;
  module.Class<Transform, Component>("Transform")
      .Func("SetParent", Overload(&Transform::set_parent,
                                  static_cast<void (Transform::*)(Transform*, bool)>(&Transform::SetParent)))
      .Func("GetChild", &Transform::GetChild)
      .Func("Find", &Transform::Find)
      .Func("IsChildOf", &Transform::IsChildOf)
      .Func("GetSiblingIndex", &Transform::GetSiblingIndex)
      .Func("SetSiblingIndex", &Transform::SetSiblingIndex)
      .Func("SetAsFirstSibling", &Transform::SetAsFirstSibling)
      .Func("SetAsLastSibling", &Transform::SetAsLastSibling)
      .Func("TransformPoint", &Transform::TransformPoint)
      .Func("InverseTransformPoint", &Transform::InverseTransformPoint)
      .Func("TransformDirection", &Transform::TransformDirection)
      .Func("InverseTransformDirection", &Transform::InverseTransformDirection)
      .Var("localPosition", &Transform::localPosition, &Transform::set_localPosition)
      .Var("position", &Transform::position, &Transform::set_position)
      .Var("localRotation", &Transform::localRotation, &Transform::set_localRotation)
      .Var("rotation", &Transform::rotation, &Transform::set_rotation)
      .Var("localScale", &Transform::localScale, &Transform::set_localScale)
      .Var("localEulerAngles", &Transform::localEulerAngles, &Transform::set_localEulerAngles)
      .Var("eulerAngles", &Transform::eulerAngles, &Transform::set_eulerAngles)
      .Var("lossyScale", &Transform::lossyScale)
      .Var("right", &Transform::right)
      .Var("up", &Transform::up)
      .Var("forward", &Transform::forward)
      .Var("parent", &Transform::parent, &Transform::set_parent)
      .Var("root", &Transform::root)
      .Var("childCount", &Transform::childCount)
      .End();

  using engine::RectTransform;
  module.Class<RectTransform, Transform>("RectTransform")
      .Var("anchorMin", &RectTransform::anchorMin, &RectTransform::set_anchorMin)
      .Var("anchorMax", &RectTransform::anchorMax, &RectTransform::set_anchorMax)
      .Var("pivot", &RectTransform::pivot, &RectTransform::set_pivot)
      .Var("sizeDelta", &RectTransform::sizeDelta, &RectTransform::set_sizeDelta)
      .Var("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::set_anchoredPosition)
      .Var("rect", &RectTransform::rect)
      .End();

  using engine::Behaviour;
  module.Class<Behaviour, Component>("Behaviour")
      .Var("enabled", &Behaviour::enabled, &Behaviour::set_enabled)
      .Var("isActiveAndEnabled", &Behaviour::isActiveAndEnabled)
      .End();

  using engine::AudioClip;
  module.Class<AudioClip, Object>("AudioClip")
      .Var("length", &AudioClip::length)
      .Var("samples", &AudioClip::samples)
      .Var("channels", &AudioClip::channels)
      .Var("frequency", &AudioClip::frequency)
      .Var("isStreamed", &AudioClip::isStreamed)
      .End();

  using engine::AudioSource;
  module.Class<AudioSource, Behaviour>("AudioSource")
      .Func("Play", &AudioSource::Play)
      .Func("Stop", &AudioSource::Stop)
      .Func("Pause", &AudioSource::Pause)
      .Func("UnPause", &AudioSource::UnPause)
      .Func("PlayOneShot", Overload(&PlayOneShot, &AudioSource::PlayOneShot))
      .Var("clip", &AudioSource::clip, &AudioSource::set_clip)
      .Var("volume", &AudioSource::volume, &AudioSource::set_volume)
      .Var("pitch", &AudioSource::pitch, &AudioSource::set_pitch)
      .Var("time", &AudioSource::time, &AudioSource::set_time)
      .Var("isPlaying", &AudioSource::isPlaying)
      .Var("loop", &AudioSource::loop)
      .Var("mute", &AudioSource::mute)
      .Var("playOnAwake", &AudioSource::playOnAwake)
      .End();

  using engine::Camera;
  module.Class<Camera, Behaviour>("Camera").Var("depth", &Camera::depth).End();

  using engine::AsyncOperation;
  module.Class<AsyncOperation>("AsyncOperation")
      .Var("isDone", &AsyncOperation::isDone)
      .Var("progress", &AsyncOperation::progress)
      .Var("error", &AsyncOperation::error)
      .End();
}

// -- Assets ------------------------------------------------------------------------------------

engine::Object* LoadResource(std::string_view path) { return engine::Resources::Load(path); }
engine::Object* LoadResourceAs(std::string_view path, engine::AssetType type) {
  return engine::Resources::Load(path, type);
}

void RegisterAssets(engine::lua::ModuleBuilder module) {
  using engine::Object;
  using engine::TextAsset;
  module.Class<TextAsset, Object>("TextAsset").Var("text", &TextAsset::text).End();

  using engine::Texture2D;
  module.Class<Texture2D, Object>("Texture2D")
      .Var("width", &Texture2D::width)
      .Var("height", &Texture2D::height)
      .End();

  using engine::Sprite;
  module.Class<Sprite, Object>("Sprite")
      .Var("texture", &Sprite::texture)
      .Var("rect", &Sprite::rect)
      .Var("pivot", &Sprite::pivot)
      .Var("pixelsPerUnit", &Sprite::pixelsPerUnit)
      .End();

  using engine::Shader;
  module.Class<Shader, Object>("Shader").Func("Find", &Shader::Find).End();

  using engine::Material;
  using Name = std::string_view;
  module.Class<Material, Object>("Material")
      .Func("SetFloat", static_cast<void (Material::*)(Name, float)>(&Material::SetFloat))
      .Func("GetFloat", static_cast<float (Material::*)(Name) const>(&Material::GetFloat))
      .Func("SetColor", static_cast<void (Material::*)(Name, engine::Color)>(&Material::SetColor))
      .Func("GetColor", static_cast<engine::Color (Material::*)(Name) const>(&Material::GetColor))
      .Func("SetVector", static_cast<void (Material::*)(Name, engine::Vector4)>(&Material::SetVector))
      .Func("GetVector", static_cast<engine::Vector4 (Material::*)(Name) const>(&Material::GetVector))
      .Func("HasProperty", static_cast<bool (Material::*)(Name) const>(&Material::HasProperty))
      .Func("EnableKeyword", &Material::EnableKeyword)
      .Func("DisableKeyword", &Material::DisableKeyword)
      .Func("IsKeywordEnabled", &Material::IsKeywordEnabled)
      .Var("shader", &Material::shader, &Material::set_shader)
      .End();

  using engine::Resources;
  module.Library("Resources")
      .Func("Load", Overload(&LoadResource, &LoadResourceAs))
      .Func("UnloadAsset", &Resources::UnloadAsset)
      .End();
}

// -- Static libraries --------------------------------------------------------------------------

int PrefsGetInt(std::string_view key) { return engine::PlayerPrefs::GetInt(key); }
float PrefsGetFloat(std::string_view key) { return engine::PlayerPrefs::GetFloat(key); }
std::string PrefsGetString(std::string_view key) { return engine::PlayerPrefs::GetString(key); }

void RegisterLibraries(engine::lua::ModuleBuilder module) {
  using engine::Time;
  module.Library("Time")
      .Var("deltaTime", &Time::deltaTime)
      .Var("unscaledDeltaTime", &Time::unscaledDeltaTime)
      .Var("time", &Time::time)
      .Var("unscaledTime", &Time::unscaledTime)
      .Var("realtimeSinceStartup", &Time::realtimeSinceStartup)
      .Var("frameCount", &Time::frameCount)
      .Var("timeScale", &Time::timeScale, &Time::set_timeScale)
      .Var("fixedDeltaTime", &Time::fixedDeltaTime, &Time::set_fixedDeltaTime)
      .End();

  using engine::Application;
  module.Library("Application")
      .Func("Quit", &Application::Quit)
      .Var("dataPath", &Application::dataPath)
      .Var("streamingAssetsPath", &Application::streamingAssetsPath)
      .Var("persistentDataPath", &Application::persistentDataPath)
      .Var("platform", &Application::platform)
      .Var("isMobilePlatform", &Application::isMobilePlatform)
      .Var("version", &Application::version)
      .Var("targetFrameRate", &Application::targetFrameRate, &Application::set_targetFrameRate)
      .End();

  using engine::Screen;
  module.Library("Screen")
      .Func("SetResolution", &Screen::SetResolution)
      .Var("width", &Screen::width)
      .Var("height", &Screen::height)
      .Var("sleepTimeout", &Screen::sleepTimeout, &Screen::set_sleepTimeout)
      .End();

  using engine::PlayerPrefs;
  module.Library("PlayerPrefs")
      .Func("SetInt", &PlayerPrefs::SetInt)
      .Func("GetInt", Overload(&PrefsGetInt, &PlayerPrefs::GetInt))
      .Func("SetFloat", &PlayerPrefs::SetFloat)
      .Func("GetFloat", Overload(&PrefsGetFloat, &PlayerPrefs::GetFloat))
      .Func("SetString", &PlayerPrefs::SetString)
      .Func("GetString", Overload(&PrefsGetString, &PlayerPrefs::GetString))
      .Func("HasKey", &PlayerPrefs::HasKey)
      .Func("DeleteKey", &PlayerPrefs::DeleteKey)
      .Func("DeleteAll", &PlayerPrefs::DeleteAll)
      .Func("Save", &PlayerPrefs::Save)
      .End();
}

// -- Enumerations ------------------------------------------------------------------------------

void RegisterEnums(engine::lua::ModuleBuilder module) {
  using engine::RuntimePlatform;
  module.Enum<RuntimePlatform>("RuntimePlatform")
      .Value("OSXEditor", RuntimePlatform::OSXEditor)
      .Value("OSXPlayer", RuntimePlatform::OSXPlayer)
      .Value("WindowsPlayer", RuntimePlatform::WindowsPlayer)
      .Value("WindowsEditor", RuntimePlatform::WindowsEditor)
      .Value("IPhonePlayer", RuntimePlatform::IPhonePlayer)
      .Value("Android", RuntimePlatform::Android)
      .Value("LinuxPlayer", RuntimePlatform::LinuxPlayer)
      .Value("LinuxEditor", RuntimePlatform::LinuxEditor)
      .End();

  using engine::LogType;
  module.Enum<LogType>("LogType")
      .Value("Error", LogType::Error)
      .Value("Assert", LogType::Assert)
      .Value("Warning", LogType::Warning)
      .Value("Log", LogType::Log)
      .Value("Exception", LogType::Exception)
      .End();

  using engine::AssetType;
  module.Enum<AssetType>("AssetType")
      .Value("Any", AssetType::Any)
      .Value("TextAsset", AssetType::TextAsset)
      .Value("Texture2D", AssetType::Texture2D)
      .Value("Sprite", AssetType::Sprite)
      .Value("SpriteAtlas", AssetType::SpriteAtlas)
      .Value("Material", AssetType::Material)
      .Value("ScriptableObject", AssetType::ScriptableObject)
      .Value("GameObject", AssetType::GameObject)
      .Value("AssetBundleManifest", AssetType::AssetBundleManifest)
      .End();
}

}  // namespace

namespace {
// Curves (the tweens' easing): a copy each way, built key by key.
void RegisterCurves(engine::lua::ModuleBuilder module) {
  using engine::AnimationCurve;
  module.Class<AnimationCurve>("AnimationCurve")
      .New()
      .Func("Evaluate", &AnimationCurve::Evaluate)
      .Func("AddKey", static_cast<int (AnimationCurve::*)(float, float)>(&AnimationCurve::AddKey))
      .Var("length", &AnimationCurve::length)
      .End();
}
}  // namespace

void EngineWrap::Register(const engine::lua::ModuleBuilder& module) {
  RegisterObjects(module);
  RegisterAssets(module);
  RegisterCurves(module);
  RegisterLibraries(module);
  RegisterEnums(module);
}

void EngineWrap::RegisterPlayables(const engine::lua::ModuleBuilder& module) {
  using engine::PlayableDirector;
  engine::lua::ModuleBuilder(module)
      .Class<PlayableDirector, engine::Behaviour>("PlayableDirector")
      .Var("time", &PlayableDirector::time)
      .End();
}
