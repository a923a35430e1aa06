// The scripts' widget functions.
#include "host/GantryWrap.h"

#include <algorithm>
#include <stdexcept>

#include "delivery/MaterialContainer.h"
#include "delivery/SceneVersion.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Toggle.h"
#include "host/LuaHelper.h"
#include "scripting/AsyncLoader.h"

namespace {

using engine::GameObject;
using Function = GantryWrap::Function;

template <class C>
C* Get(GameObject* go) {
  return go != nullptr ? go->GetComponent<C>() : nullptr;
}

// The failure of a function without an object check: a script error naming both.
[[noreturn]] void Missing(const char* function, const std::string& what) {
  throw std::runtime_error(std::string("GantryWrap.") + function + ": " + what);
}
GameObject* Required(const char* function, GameObject* go) {
  if (go == nullptr) Missing(function, "the object is nil");
  return go;
}

// The material at index of the object's container, nullptr for a negative index; false when
// there is no container or the index is not below its count.
bool MaterialAt(GameObject* go, int index, engine::Material** out) {
  const MaterialContainer* container = Get<MaterialContainer>(go);
  if (container == nullptr || index >= static_cast<int>(container->materials.size())) return false;
  *out = index < 0 ? nullptr : container->materials[index].get();
  return true;
}

engine::Routine NextFrames(Function function, int callCount, int32_t version) {
  for (int i = 0; i < callCount; ++i) {
    co_await engine::NextFrame{};
    if (SceneVersion::CurrentVersion() != version) co_return;
    function.Call(i);
  }
}

}  // namespace

// -- Buttons --------------------------------------------------------------------------------

void GantryWrap::SetButtonClickHandle(GameObject* go, Function function) {
  if (go == nullptr) return;
  if (!function.alive()) {
    engine::Log::Error("Set nil to button component in gameObject " + go->name());
    return;
  }
  LuaHelper::AddLuaFunction(go, function);
  if (engine::Button* button = go->GetComponent<engine::Button>()) {
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([function] { function.Call(); });
  }
}

void GantryWrap::InvokeButtonClickHandle(GameObject* go) {
  if (engine::Button* button = Get<engine::Button>(go)) button->onClick().Invoke();
}

void GantryWrap::SetButtonInteractable(GameObject* go, bool status, float) {
  if (engine::Button* button = Get<engine::Button>(go)) button->set_interactable(status);
}

// -- Texts ----------------------------------------------------------------------------------

void GantryWrap::SetTextContent(GameObject* go, ScriptBytes text, int fontSize) {
  if (go == nullptr) return;
  if (!text.present) {
    engine::Log::Error("Set nil to text component in gameObject " + go->name());
    return;
  }
  engine::Text* label = go->GetComponent<engine::Text>();
  if (label == nullptr) {
    engine::Log::Error("Set text to non-Text component in gameObject " + go->name());
    return;
  }
  label->set_text(std::string(text.bytes));
  if (fontSize != 0) label->set_fontSize(fontSize);
}

std::string GantryWrap::GetTextContent(GameObject* go) {
  const engine::Text* label = Get<engine::Text>(go);
  return label != nullptr ? label->text() : std::string();
}

void GantryWrap::SetTextAlignment(GameObject* go, int anchor) {
  if (go == nullptr) return;
  engine::Text* label = go->GetComponent<engine::Text>();
  if (label == nullptr) {
    engine::Log::Error("Set text to non-Text component in gameObject " + go->name());
    return;
  }
  label->set_alignment(static_cast<engine::TextAnchor>(anchor));
}

void GantryWrap::Set3DTextContent(GameObject* go, const std::string& text) {
  if (engine::TextMesh* mesh = Get<engine::TextMesh>(go)) mesh->set_text(text);
}

// -- Images and sprites ---------------------------------------------------------------------

void GantryWrap::SetImageFillAmount(GameObject* go, float value) {
  if (engine::Image* image = Get<engine::Image>(go)) image->set_fillAmount(std::clamp(value, 0.0f, 1.0f));
}

void GantryWrap::SetImageAlpha(GameObject* go, float alpha) {
  if (engine::Image* image = Get<engine::Image>(go)) {
    engine::Color c = image->color();
    c.a = alpha;
    image->set_color(c);
  }
}

void GantryWrap::Set2DSpriteColor(GameObject* go, engine::Color color) {
  if (engine::SpriteRenderer* sprite = Get<engine::SpriteRenderer>(go)) sprite->set_color(color);
}

void GantryWrap::ChangeSpriteRendererSortingOrder(GameObject* go, int order) {
  engine::SpriteRenderer* sprite = Required("ChangeSpriteRendererSortingOrder", go)->GetComponent<engine::SpriteRenderer>();
  if (sprite == nullptr) Missing("ChangeSpriteRendererSortingOrder", go->name() + " has no SpriteRenderer");
  sprite->set_sortingOrder(order);
}

// -- Sliders and toggles --------------------------------------------------------------------

void GantryWrap::SetSliderMaxValue(GameObject* go, float value) {
  if (engine::Slider* s = Get<engine::Slider>(go)) s->set_maxValue(value);
}
void GantryWrap::SetSliderMinValue(GameObject* go, float value) {
  if (engine::Slider* s = Get<engine::Slider>(go)) s->set_minValue(value);
}
void GantryWrap::SetSliderValue(GameObject* go, float value) {
  if (engine::Slider* s = Get<engine::Slider>(go)) s->set_value(value);
}
float GantryWrap::GetSliderValue(GameObject* go) {
  const engine::Slider* s = Get<engine::Slider>(go);
  return s != nullptr ? s->value() : 0.0f;
}
float GantryWrap::GetSliderMinValue(GameObject* go) {
  const engine::Slider* s = Get<engine::Slider>(go);
  return s != nullptr ? s->minValue() : 0.0f;
}
float GantryWrap::GetSliderMaxValue(GameObject* go) {
  const engine::Slider* s = Get<engine::Slider>(go);
  return s != nullptr ? s->maxValue() : 0.0f;
}

void GantryWrap::SetSliderOnValueChanged(GameObject* go, Function function) {
  LuaHelper::AddLuaFunction(go, function);
  engine::Slider* slider = Get<engine::Slider>(go);
  if (slider == nullptr) return;
  slider->onValueChanged().RemoveAllListeners();
  // The listener record: the function and the component it reads at each event.
  slider->onValueChanged().AddListener([function, from = engine::Handle<engine::Slider>(slider)](float) {
    if (engine::Slider* s = from.get()) function.Call(s->value());
  });
}

void GantryWrap::RemoveSliderOnValueChanged(GameObject* go) {
  if (engine::Slider* s = Get<engine::Slider>(go)) s->onValueChanged().RemoveAllListeners();
}

void GantryWrap::SetToggleStatus(GameObject* go, bool status) {
  if (engine::Toggle* t = Get<engine::Toggle>(go)) t->set_isOn(status);
}

bool GantryWrap::GetToggleStatus(GameObject* go) {
  const engine::Toggle* t = Get<engine::Toggle>(go);
  return t != nullptr && t->isOn();
}

void GantryWrap::SetToggleOnValueChanged(GameObject* go, Function function) {
  LuaHelper::AddLuaFunction(go, function);
  engine::Toggle* toggle = Get<engine::Toggle>(go);
  if (toggle == nullptr) return;
  toggle->onValueChanged().RemoveAllListeners();
  toggle->onValueChanged().AddListener([function, from = engine::Handle<engine::Toggle>(toggle)](bool) {
    if (engine::Toggle* t = from.get()) function.Call(t->isOn());
  });
}

// -- Fades ----------------------------------------------------------------------------------

void GantryWrap::FadeColor(GameObject* go, engine::Color from, engine::Color to, float duration) {
  if (go == nullptr) return;
  for (engine::Graphic* graphic : go->GetComponentsInChildren<engine::Graphic>(false)) {
    if (auto* cr = graphic->gameObject()->GetComponent<engine::CanvasRenderer>()) cr->SetColor(from);
    graphic->CrossFadeColor(to, duration, true, true);
  }
}

void GantryWrap::FadeAlpha(GameObject* go, float from, float to, float duration) {
  if (go == nullptr) return;
  for (engine::Graphic* graphic : go->GetComponentsInChildren<engine::Graphic>(false)) {
    if (auto* cr = graphic->gameObject()->GetComponent<engine::CanvasRenderer>()) cr->SetAlpha(from);
    graphic->CrossFadeAlpha(to, duration, true);
  }
}

// -- Materials ------------------------------------------------------------------------------

void GantryWrap::ChangeMaterial(GameObject* go, int index) {
  engine::Material* m = nullptr;
  if (!MaterialAt(go, index, &m)) return;
  if (engine::Image* image = go->GetComponent<engine::Image>()) image->set_material(m);
}

void GantryWrap::ChangeRendererMaterial(GameObject* go, int index) {
  engine::Material* m = nullptr;
  if (!MaterialAt(go, index, &m)) return;
  if (auto* renderer = go->GetComponent<engine::MeshRenderer>()) renderer->set_sharedMaterial(m);
}

void GantryWrap::ChangeSpriteMaterial(GameObject* go, int index) {
  engine::Material* m = nullptr;
  if (!MaterialAt(go, index, &m)) return;
  if (auto* renderer = go->GetComponent<engine::SpriteRenderer>()) renderer->set_sharedMaterial(m);
}

void GantryWrap::ChangeMaterials(GameObject* go, int index) {
  engine::Material* m = nullptr;
  if (!MaterialAt(go, index, &m)) return;
  for (engine::Image* image : go->GetComponentsInChildren<engine::Image>(true)) image->set_material(m);
}

void GantryWrap::ChangeSkinMaterial(GameObject* go, int index) {
  Required("ChangeSkinMaterial", go);
  const MaterialContainer* container = go->GetComponent<MaterialContainer>();
  if (container == nullptr || index >= static_cast<int>(container->materials.size())) return;
  if (index < 0) Missing("ChangeSkinMaterial", "index " + std::to_string(index) + " is negative");
  auto* renderer = go->GetComponent<engine::Renderer>();
  if (renderer == nullptr) Missing("ChangeSkinMaterial", go->name() + " has no Renderer");
  renderer->set_sharedMaterial(container->materials[index].get());
}

// -- Canvases, layers and cameras -----------------------------------------------------------

void GantryWrap::SetCanvasOrder(GameObject* go, int order, bool) {
  Required("SetCanvasOrder", go);
  engine::Canvas* canvas = go->GetComponent<engine::Canvas>();
  if (canvas == nullptr) canvas = go->AddComponent<engine::Canvas>();
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(order);
}

void GantryWrap::SetGameObjectLayer(GameObject* go, const std::string& layerName) {
  Required("SetGameObjectLayer", go);
  const int layer = engine::LayerMask::NameToLayer(layerName);
  if (layer < 0) {
    engine::Log::Warning("SetGameObjectLayer: no layer named '" + layerName + "'");
    return;
  }
  if (layer != go->layer()) GantryExtension::SetLayer(go, layer);
}

void GantryWrap::OpenLayer(GameObject* cameraObject, const std::string& layerName) {
  engine::Camera* camera = Required("OpenLayer", cameraObject)->GetComponent<engine::Camera>();
  if (camera == nullptr) return;
  const int layer = engine::LayerMask::NameToLayer(layerName);
  if (layer < 0) {
    engine::Log::Warning("OpenLayer: no layer named '" + layerName + "'");
    return;
  }
  camera->cullingMask = static_cast<int>(static_cast<unsigned>(camera->cullingMask) | (1u << layer));
}

void GantryExtension::SetLayer(GameObject* go, int layer) {
  if (go == nullptr) return;
  go->set_layer(layer);
  engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) SetLayer(t->GetChild(i)->gameObject(), layer);
}

// -- Animators ------------------------------------------------------------------------------

bool GantryWrap::IsAnimatorInStateInfo(GameObject* go, const std::string& stateName) {
  const engine::Animator* animator = Get<engine::Animator>(go);
  return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName(stateName);
}

void GantryWrap::ResetAllTrigger(GameObject* go) {
  engine::Animator* animator = Get<engine::Animator>(go);
  if (animator == nullptr) return;
  for (const engine::AnimatorControllerParameter& p : animator->parameters())
    if (p.type == engine::AnimatorControllerParameterType::Trigger) animator->ResetTrigger(p.nameHash);
}

void GantryWrap::SetAnimatorCycleOffset(GameObject* go, int percentage) {
  engine::Animator* animator = Required("SetAnimatorCycleOffset", go)->GetComponent<engine::Animator>();
  if (animator == nullptr) Missing("SetAnimatorCycleOffset", go->name() + " has no Animator");
  animator->Play(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, -1, static_cast<float>(percentage) / 100.0f);
}

// -- Scenes, assets and routines ------------------------------------------------------------

std::string GantryWrap::GetCurSceneName() {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene != nullptr ? scene->name() : std::string();
}

void GantryWrap::UnloadUnusedAssets() { engine::Resources::UnloadUnusedAssets(); }

void GantryWrap::ClearCachedSprites() {}

void GantryWrap::CallAsyncNextFrames(Function function, int callCount) {
  if (callCount <= 0) return;
  AppAsyncLoader* loader = AsyncLoader::Instance();
  if (loader == nullptr) throw std::runtime_error("GantryWrap.CallAsyncNextFrames: no persistent root object");
  loader->StartCoroutine(NextFrames(std::move(function), callCount, SceneVersion::CurrentVersion()));
}

// -- Registration ---------------------------------------------------------------------------

void GantryWrapWrap::Register(const engine::lua::ModuleBuilder& module) {
  using G = GantryWrap;
  engine::lua::ModuleBuilder m = module;
  m.Library("GantryWrap")
      .Func("SetButtonClickHandle", &G::SetButtonClickHandle)
      .Func("InvokeButtonClickHandle", &G::InvokeButtonClickHandle)
      .Func("SetButtonInteractable", &G::SetButtonInteractable)
      .Func("SetTextContent", &G::SetTextContent)
      .Func("GetTextContent", &G::GetTextContent)
      .Func("SetTextAlignment", &G::SetTextAlignment)
      .Func("Set3DTextContent", &G::Set3DTextContent)
      .Func("SetImageFillAmount", &G::SetImageFillAmount)
      .Func("SetImageAlpha", &G::SetImageAlpha)
      .Func("Set2DSpriteColor", &G::Set2DSpriteColor)
      .Func("ChangeSpriteRendererSortingOrder", &G::ChangeSpriteRendererSortingOrder)
      .Func("SetSliderMaxValue", &G::SetSliderMaxValue)
      .Func("SetSliderMinValue", &G::SetSliderMinValue)
      .Func("SetSliderValue", &G::SetSliderValue)
      .Func("GetSliderValue", &G::GetSliderValue)
      .Func("GetSliderMinValue", &G::GetSliderMinValue)
      .Func("GetSliderMaxValue", &G::GetSliderMaxValue)
      .Func("SetSliderOnValueChanged", &G::SetSliderOnValueChanged)
      .Func("RemoveSliderOnValueChanged", &G::RemoveSliderOnValueChanged)
      .Func("SetToggleStatus", &G::SetToggleStatus)
      .Func("GetToggleStatus", &G::GetToggleStatus)
      .Func("SetToggleOnValueChanged", &G::SetToggleOnValueChanged)
      .Func("FadeColor", &G::FadeColor)
      .Func("FadeAlpha", &G::FadeAlpha)
      .Func("ChangeMaterial", &G::ChangeMaterial)
      .Func("ChangeRendererMaterial", &G::ChangeRendererMaterial)
      .Func("ChangeSpriteMaterial", &G::ChangeSpriteMaterial)
      .Func("ChangeMaterials", &G::ChangeMaterials)
      .Func("ChangeSkinMaterial", &G::ChangeSkinMaterial)
      .Func("SetCanvasOrder", &G::SetCanvasOrder)
      .Func("SetGameObjectLayer", &G::SetGameObjectLayer)
      .Func("OpenLayer", &G::OpenLayer)
      .Func("IsAnimatorInStateInfo", &G::IsAnimatorInStateInfo)
      .Func("ResetAllTrigger", &G::ResetAllTrigger)
      .Func("SetAnimatorCycleOffset", &G::SetAnimatorCycleOffset)
      .Func("GetCurSceneName", &G::GetCurSceneName)
      .Func("UnloadUnusedAssets", &G::UnloadUnusedAssets)
      .Func("ClearCachedSprites", &G::ClearCachedSprites)
      .Func("CallAsyncNextFrames", &G::CallAsyncNextFrames)
      .End();
}
