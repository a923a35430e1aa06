// The engine's types as the scripts see them, in the module "Engine".
#include "scripting/EngineWrap.h"

#include <memory>
#include <stdexcept>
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
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/core/EngineCallbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"

namespace {

using engine::lua::Overload;

// -- Objects ---------------------------------------------------------------------------------

engine::GameObject* InstantiateAt(engine::GameObject* original, engine::Transform* parent) {
  // Fixes the types and the argument count, so that Overload receives one plain function pointer
  // for the form with a parent.
  return engine::Object::Instantiate(original, parent);
}
// The form without a parent. Both wrappers take a GameObject as the original, so this is the one
// kind of object a script can clone through Object.Instantiate.
engine::GameObject* InstantiateRoot(engine::GameObject* original) {
  return engine::Object::Instantiate(original);
}

// The clip-only form of the call. A pointer to AudioSource::PlayOneShot carries no default
// arguments, so the short call needs a function of its own that lets the engine fill in the rest.
void PlayOneShot(engine::AudioSource& source, engine::AudioClip* clip) { source.PlayOneShot(clip); }

// Binds the scene objects and components. Each class that names a base stands after that base, an
// order to keep when adding one. Where the engine has several forms of a function, a static_cast
// picks the one to bind, because the bare address of an overloaded name does not compile here; a
// function bound without a cast has a single form, and giving it a second one in the engine means
// adding a cast here.
void RegisterObjects(engine::lua::ModuleBuilder module) {
  using engine::Object;
  // The name property pairs a getter with a setter, so obj.name = "x" ends in set_name("x").
  // Instantiate joins the two wrappers above, which differ only in the parent argument.
  module.Class<Object>("Object")
      .Func("GetInstanceID", &Object::GetInstanceID)
      .Func("Destroy", &Object::Destroy)
      .Func("DestroyImmediate", &Object::DestroyImmediate)
      .Func("DontDestroyOnLoad", &Object::DontDestroyOnLoad)
      .Func("Instantiate", Overload(&InstantiateRoot, &InstantiateAt))
      .Var("name", &Object::name, &Object::set_name)
      .End();

  using engine::GameObject;
  // GetComponent is bound in its by-name form, since the template form used from C++ has no single
  // address to hand over; its static result type is the base Component. The active state is
  // changed through SetActive, as activeSelf and activeInHierarchy are bound without setters.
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
  // Here tag comes without a setter, while GameObject passes set_tag as well, so a script holding
  // a component changes the tag by way of its gameObject.
  module.Class<Component, Object>("Component")
      .Func("CompareTag", &Component::CompareTag)
      .Var("gameObject", &Component::gameObject)
      .Var("transform", &Component::transform)
      .Var("tag", &Component::tag)
      .End();

  using engine::Transform;
  // SetParent with one argument is bound to set_parent, the same function that serves the parent
  // property, so t:SetParent(p) and t.parent = p do the same thing. The cast picks the form with
  // the extra bool. GetChild passes the index on unchanged, and the engine counts from 0: with a
  // childCount of 3 the valid indices are 0, 1 and 2, not the 1 to 3 that is usual in Lua.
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
  // Position, parent and the rest of Transform come through the base class and are not listed
  // again. The computed rect is bound without a setter; a script changes the five layout values
  // instead.
  module.Class<RectTransform, Transform>("RectTransform")
      .Var("anchorMin", &RectTransform::anchorMin, &RectTransform::set_anchorMin)
      .Var("anchorMax", &RectTransform::anchorMax, &RectTransform::set_anchorMax)
      .Var("pivot", &RectTransform::pivot, &RectTransform::set_pivot)
      .Var("sizeDelta", &RectTransform::sizeDelta, &RectTransform::set_sizeDelta)
      .Var("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::set_anchoredPosition)
      .Var("rect", &RectTransform::rect)
      .End();

  using engine::Behaviour;
  // The classes below that name Behaviour as their base, such as AudioSource, Canvas and Animator,
  // rely on this entry for enabled and do not repeat it. Removing a member here takes it away from
  // all of them.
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
  // PlayOneShot accepts the clip alone, through the wrapper above, or the engine's full argument
  // list, through the member itself. Scripts get clip, volume, pitch and time with explicit
  // setters.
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
  // Registered without a base class, so the members of Object, such as name and Destroy, are not
  // part of it.
  module.Class<AsyncOperation>("AsyncOperation")
      .Var("isDone", &AsyncOperation::isDone)
      .Var("progress", &AsyncOperation::progress)
      .Var("error", &AsyncOperation::error)
      .End();

  using engine::Canvas;
  module.Class<Canvas, Behaviour>("Canvas")
      .Var("sortingOrder", &Canvas::sortingOrder, &Canvas::set_sortingOrder)
      .Var("overrideSorting", &Canvas::overrideSorting, &Canvas::set_overrideSorting)
      .End();

  using engine::CanvasGroup;
  module.Class<CanvasGroup, Behaviour>("CanvasGroup")
      .Var("alpha", &CanvasGroup::alpha, &CanvasGroup::set_alpha)
      .Var("interactable", &CanvasGroup::interactable, &CanvasGroup::set_interactable)
      .Var("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::set_blocksRaycasts)
      .Var("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::set_ignoreParentGroups)
      .End();

  using engine::Renderer;
  // The base is Component, not Behaviour, so enabled has to be listed here. The names
  // sharedMaterial and material stay separate, each with its own engine getter and setter, so the
  // two must not be merged.
  module.Class<Renderer, Component>("Renderer")
      .Var("enabled", &Renderer::enabled, &Renderer::set_enabled)
      .Var("sortingOrder", &Renderer::sortingOrder, &Renderer::set_sortingOrder)
      .Var("sortingLayerName", &Renderer::sortingLayerName, &Renderer::set_sortingLayerName)
      .Var("sharedMaterial", &Renderer::sharedMaterial, &Renderer::set_sharedMaterial)
      .Var("material", &Renderer::material, &Renderer::set_material)
      .End();

  using engine::SpriteRenderer;
  // Sorting, material and enabled are inherited from Renderer; only what is particular to sprites
  // is added.
  module.Class<SpriteRenderer, Renderer>("SpriteRenderer")
      .Var("sprite", &SpriteRenderer::sprite, &SpriteRenderer::set_sprite)
      .Var("color", &SpriteRenderer::color, &SpriteRenderer::set_color)
      .Var("flipX", &SpriteRenderer::flipX, &SpriteRenderer::set_flipX)
      .Var("flipY", &SpriteRenderer::flipY, &SpriteRenderer::set_flipY)
      .End();

  using engine::Animator;
  using Name = std::string_view;
  // The casts choose the overloads that take a state or parameter by name. Play goes through a
  // captureless lambda that supplies the name alone and leaves the other arguments to the engine;
  // its first parameter is the Animator, so it is bound like a method, as PlayOneShot is for
  // AudioSource.
  module.Class<Animator, Behaviour>("Animator")
      .Func("Play", static_cast<void (*)(Animator&, Name)>([](Animator& a, Name state) { a.Play(state); }))
      .Func("SetTrigger", static_cast<void (Animator::*)(Name)>(&Animator::SetTrigger))
      .Func("ResetTrigger", static_cast<void (Animator::*)(Name)>(&Animator::ResetTrigger))
      .Func("SetBool", static_cast<void (Animator::*)(Name, bool)>(&Animator::SetBool))
      .Func("GetBool", static_cast<bool (Animator::*)(Name) const>(&Animator::GetBool))
      .Func("SetFloat", static_cast<void (Animator::*)(Name, float)>(&Animator::SetFloat))
      .Func("GetFloat", static_cast<float (Animator::*)(Name) const>(&Animator::GetFloat))
      .Func("SetInteger", static_cast<void (Animator::*)(Name, int)>(&Animator::SetInteger))
      .Func("GetInteger", static_cast<int (Animator::*)(Name) const>(&Animator::GetInteger))
      .End();
}

// -- Assets ------------------------------------------------------------------------------------

engine::Object* LoadResource(std::string_view path) { return engine::Resources::Load(path); }
// Resources.Load(path, Engine.Sprite): the class table names the asset kind.
engine::Object* LoadResourceAs(lua_State* L, std::string_view path, engine::lua::TableRef kind) {
  using engine::AssetType;
  using engine::lua::ClassOf;
  // One row for each class that may be passed as the kind. The C++ type on the left leads to its
  // class table, the enumerator on the right goes to the loader. Engine.Object stands for any
  // kind. A class without a row, such as AudioClip, ends at the exception below, so a new loadable
  // kind needs a row here.
  const std::pair<const engine::lua::ClassInfo*, AssetType> kinds[] = {
      {&ClassOf<engine::TextAsset>(), AssetType::TextAsset}, {&ClassOf<engine::Texture2D>(), AssetType::Texture2D},
      {&ClassOf<engine::Sprite>(), AssetType::Sprite},       {&ClassOf<engine::Material>(), AssetType::Material},
      {&ClassOf<engine::GameObject>(), AssetType::GameObject}, {&ClassOf<engine::Object>(), AssetType::Any}};
  for (const auto& [info, type] : kinds) {
    // The class table is looked up in the registry of the calling state, under the address of a
    // key inside the class's ClassInfo. The result is therefore right for each script state and
    // does not depend on global names that a script could reassign.
    engine::lua::PushRegistryField(L, &info->class_table_key);
    // Only the address is kept, for comparing identity. It is taken before the pop, which brings
    // the stack back to its former height in each round of the loop.
    const void* table = lua_topointer(L, -1);
    lua_pop(L, 1);
    // lua_topointer gives null for nil, which is what a class with no table in this state would
    // yield. The null test keeps such a row from matching an argument whose own identity is null.
    // For Engine.Sprite the first two rows fail and the third loads with AssetType::Sprite.
    if (table != nullptr && table == kind.identity()) return engine::Resources::Load(path, type);
  }
  // Reached when all rows have failed. A wrong second argument is reported and does not fall back
  // to a load of any kind.
  throw std::invalid_argument("Resources.Load: the second argument is not an asset class");
}

// Binds the asset classes and the loader. They name Object as their base, which RegisterObjects
// has to bind first.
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
  // The property functions are bound in their by-name forms, with a cast each because the engine
  // has further overloads. Color and Vector4 are passed and returned by value, so changing a color
  // a script has read does not alter the material until SetColor is called.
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
  // A library is a table of static functions with no instances. Load(path) goes to LoadResource
  // and Load(path, Engine.Sprite) to LoadResourceAs, whose leading lua_State is not a script
  // argument.
  module.Library("Resources")
      .Func("Load", Overload(&LoadResource, &LoadResourceAs))
      .Func("UnloadAsset", &Resources::UnloadAsset)
      .Func("UnloadUnusedAssets", &Resources::UnloadUnusedAssets)
      .End();
}

// -- Static libraries --------------------------------------------------------------------------

// LayerMask.GetMask("Default", "UI", ...): the mask of the named layers; unknown names add
// nothing.
int GetMask(lua_State* L) {
  // Unsigned, so that shifting a bit into position 31 is well defined. Layers 0 and 5 give 1 | 32
  // = 33.
  unsigned mask = 0;
  // Lua numbers arguments from 1. A call without arguments skips the loop and returns 0, a mask
  // with no layer in it.
  for (int i = 1, n = lua_gettop(L); i <= n; ++i) {
    // luaL_checkstring raises a Lua error for an argument that is neither a string nor a number.
    // That leaves the function at once, so no object that needs a destructor should be alive in
    // this loop.
    const int layer = engine::LayerMask::NameToLayer(luaL_checkstring(L, i));
    // A negative result marks an unknown name; shifting by it would be undefined behaviour. Naming
    // a layer twice changes nothing, since its bit is already set.
    if (layer >= 0) mask |= 1u << layer;
  }
  // The mask is handed over as a signed int, so a mask containing layer 31 is negative in the
  // script: that layer alone gives -2147483648.
  lua_pushnumber(L, static_cast<int>(mask));
  // The count of values left on the stack as results.
  return 1;
}

// The key-only forms let the engine's own default apply for a missing key. They exist because a
// pointer to PlayerPrefs::GetInt drops its default argument, and with it the one-argument call.
int PrefsGetInt(std::string_view key) { return engine::PlayerPrefs::GetInt(key); }
float PrefsGetFloat(std::string_view key) { return engine::PlayerPrefs::GetFloat(key); }
// Returns the string by value, so the binding holds no reference into the engine's storage.
std::string PrefsGetString(std::string_view key) { return engine::PlayerPrefs::GetString(key); }

// Binds the engine's static classes as libraries: a property is read as Time.deltaTime, with no
// object in between.
void RegisterLibraries(engine::lua::ModuleBuilder module) {
  using engine::Time;
  // Only timeScale and fixedDeltaTime are given setters; the other entries are measurements that a
  // script reads.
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
      .Var("backgroundLoadingPriority", &Application::backgroundLoadingPriority,
           &Application::set_backgroundLoadingPriority)
      .End();

  using engine::Screen;
  // Width and height come without setters; a change of size goes through SetResolution.
  module.Library("Screen")
      .Func("SetResolution", &Screen::SetResolution)
      .Var("width", &Screen::width)
      .Var("height", &Screen::height)
      .Var("sleepTimeout", &Screen::sleepTimeout, &Screen::set_sleepTimeout)
      .End();

  using engine::PlayerPrefs;
  // Each getter takes the key alone, through the wrappers above, or the key and a default value,
  // through the engine's function. The setters have one form each.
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

  // The lambdas fix the signature at one text. The engine's Warning and Error can also take the
  // object concerned, as other callers pass it, but scripts have no access to that argument.
  module.Library("Debug")
      .Func("Log", [](const std::string& text) { engine::Log::Info(text); })
      .Func("LogWarning", [](const std::string& text) { engine::Log::Warning(text); })
      .Func("LogError", [](const std::string& text) { engine::Log::Error(text); })
      .End();

  using engine::LayerMask;
  // GetMask is bound raw because it takes any number of names: it reads the Lua stack itself,
  // where the other two have fixed parameters that the binder converts.
  module.Library("LayerMask")
      .Func("NameToLayer", &LayerMask::NameToLayer)
      .Func("LayerToName", &LayerMask::LayerToName)
      .Raw("GetMask", &GetMask)
      .End();
}

// -- Enumerations ------------------------------------------------------------------------------

void RegisterEnums(engine::lua::ModuleBuilder module) {
  using engine::RuntimePlatform;
  // The values come from the C++ enumerators, so the numbers are not repeated here and scripts
  // should compare by name. An enumerator added in the engine stays without a name in scripts
  // until it gets a row.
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
}

}  // namespace

namespace {
// Curves (the tweens' easing): a copy each way, built key by key.
void RegisterCurves(engine::lua::ModuleBuilder module) {
  using engine::AnimationCurve;
  // The one class here with a constructor for scripts: a curve is made empty, filled by calls such
  // as AddKey(0, 0) and AddKey(1, 1), then read with Evaluate. The cast picks the AddKey form with
  // two floats. Having no base, a curve is a plain value and not an Object, so Destroy does not
  // apply to it.
  module.Class<AnimationCurve>("AnimationCurve")
      .New()
      .Func("Evaluate", &AnimationCurve::Evaluate)
      .Func("AddKey", static_cast<int (AnimationCurve::*)(float, float)>(&AnimationCurve::AddKey))
      .Var("length", &AnimationCurve::length)
      .End();
}
}  // namespace

// Objects come first because the asset classes derive from Object. The helpers take the builder by
// value, so each works on its own copy. RegisterUI and RegisterPlayables name Behaviour and Object
// as bases, so this belongs before them.
void EngineWrap::Register(const engine::lua::ModuleBuilder& module) {
  RegisterObjects(module);
  RegisterAssets(module);
  RegisterCurves(module);
  RegisterLibraries(module);
  RegisterEnums(module);
}

// Binds the UI components, whose common base Behaviour comes from Register.
void EngineWrap::RegisterUI(const engine::lua::ModuleBuilder& module) {
  // The parameter is const, so the classes are added through a local copy of the builder.
  engine::lua::ModuleBuilder ui(module);
  using engine::Graphic;
  // Image, RawImage and Text take color, material, raycastTarget and the fades from here. Button,
  // Toggle and Slider derive from Behaviour instead, so a script tints the graphic and not the
  // control.
  ui.Class<Graphic, engine::Behaviour>("Graphic")
      .Func("CrossFadeColor", &Graphic::CrossFadeColor)
      .Func("CrossFadeAlpha", &Graphic::CrossFadeAlpha)
      .Var("color", &Graphic::color, &Graphic::set_color)
      .Var("material", &Graphic::material, &Graphic::set_material)
      .Var("raycastTarget", &Graphic::raycastTarget, &Graphic::set_raycastTarget)
      .End();
  using engine::Image;
  ui.Class<Image, Graphic>("Image")
      .Var("sprite", &Image::sprite, &Image::set_sprite)
      .Var("fillAmount", &Image::fillAmount, &Image::set_fillAmount)
      .End();
  using engine::RawImage;
  ui.Class<RawImage, Graphic>("RawImage").Var("texture", &RawImage::texture, &RawImage::set_texture).End();
  using engine::Text;
  ui.Class<Text, Graphic>("Text")
      .Var("text", &Text::text, &Text::set_text)
      .Var("fontSize", &Text::fontSize, &Text::set_fontSize)
      .End();
  using engine::Button;
  // The three controls have no shared base that holds interactable, so each of them lists it.
  ui.Class<Button, engine::Behaviour>("Button")
      .Var("interactable", &Button::interactable, &Button::set_interactable)
      .End();
  using engine::Toggle;
  ui.Class<Toggle, engine::Behaviour>("Toggle")
      .Var("isOn", &Toggle::isOn, &Toggle::set_isOn)
      .Var("interactable", &Toggle::interactable, &Toggle::set_interactable)
      .End();
  using engine::Slider;
  // The range and wholeNumbers are set separately from value, each through its own engine setter;
  // nothing here orders or combines the assignments.
  ui.Class<Slider, engine::Behaviour>("Slider")
      .Var("value", &Slider::value, &Slider::set_value)
      .Var("minValue", &Slider::minValue, &Slider::set_minValue)
      .Var("maxValue", &Slider::maxValue, &Slider::set_maxValue)
      .Var("wholeNumbers", &Slider::wholeNumbers, &Slider::set_wholeNumbers)
      .Var("interactable", &Slider::interactable, &Slider::set_interactable)
      .End();
}

// Binds playback and its asset base class. It has to run before RegisterTimeline, which derives
// TimelineAsset from the PlayableAsset bound here.
void EngineWrap::RegisterPlayables(const engine::lua::ModuleBuilder& module) {
  using engine::PlayableDirector;
  engine::lua::ModuleBuilder playables(module);
  // Has no members of its own, but gives the playableAsset property a script type and
  // TimelineAsset a base.
  playables.Class<engine::PlayableAsset, engine::Object>("PlayableAsset").End();
  // The cast picks the playableAsset setter that takes a plain pointer. No setter is passed for
  // time or state; playback is driven through the four functions.
  playables.Class<PlayableDirector, engine::Behaviour>("PlayableDirector")
      .Var("time", &PlayableDirector::time)
      .Var("state", &PlayableDirector::state)
      .Var("playableAsset", &PlayableDirector::playableAsset,
           static_cast<void (PlayableDirector::*)(engine::PlayableAsset*)>(&PlayableDirector::set_playableAsset))
      .Func("Play", &PlayableDirector::Play)
      .Func("Pause", &PlayableDirector::Pause)
      .Func("Stop", &PlayableDirector::Stop)
      .Func("Evaluate", &PlayableDirector::Evaluate)
      .End();
  using engine::PlayState;
  // Names for the values a script compares with a director's state.
  playables.Enum<PlayState>("PlayState").Value("Paused", PlayState::Paused).Value("Playing", PlayState::Playing).End();
}

// A class without members, bound so that a timeline has its own script type and counts as a
// PlayableAsset.
void EngineWrap::RegisterTimeline(const engine::lua::ModuleBuilder& module) {
  // The temporary copy of the builder lives to the end of the full expression, which covers the
  // whole chain up to End.
  engine::lua::ModuleBuilder(module).Class<engine::TimelineAsset, engine::PlayableAsset>("TimelineAsset").End();
}
