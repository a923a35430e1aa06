// The scripts' game-level services.
#include "host/LuaHelper.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <stdexcept>

#include "delivery/AssetsManager.h"
#include "delivery/AtlasSpriteLoader.h"
#include "delivery/GameSprite.h"
#include "delivery/ImageOrder.h"
#include "delivery/PrefabTag.h"
#include "delivery/ResourceMgr.h"
#include "delivery/TextureContainer.h"
#include "engine/assets/Shader.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/camerarig/VirtualCamera.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/device/Clipboard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "scripting/AsyncLoader.h"
#include "scripting/ExceptionPrefix.h"
#include "scripting/LuaFunctionHandler.h"
#include "scripting/LuaStateMgr.h"
#include "services/CountDownTimer.h"
#include "services/GameLanguage.h"
#include "services/GameLog.h"
#include "services/RadazSDKAndroidApi.h"
#include "ui/DButton.h"
#include "ui/DynamicMask.h"
#include "ui/ImageAlphaTransition.h"
#include "ui/NonBreakingSpaceTextComponent.h"
#include "ui/PolygonDraw.h"
#include "ui/PrefabOrder.h"
#include "ui/SeqAnimator.h"
#include "ui/SpriteAnimation.h"
#include "ui/TypewriterEffect.h"
#include "ui/UIBoxBlur.h"
#include "ui/UITransitionEffect.h"
#include "ui/UITranslucentBg.h"
#include "world/DissolveControl.h"
#include "world/FollowTarget.h"
#include "world/GameObjectDelayDisable.h"
#include "world/HeroModelRender.h"
#include "world/LightProbeGroupInfoSave.h"
#include "world/MaterialFlashColor.h"

namespace {

using engine::GameObject;
using VizodivevidaVavev::IResource;
using Function = LuaHelper::Function;

// Runs f; a failure is logged with the exception prefix and the call returns normally.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kExceptionPrefix) + e.what());
  }
}

// A one-shot callback: the holder's reference goes with the handler however the request
// ends, and Fire takes it out first, so a call that raises releases it too.
class OneShot {
 public:
  explicit OneShot(Function f) : m_f(std::make_shared<Function>(std::move(f))) {}
  template <class... A>
  void Fire(const A&... args) const {
    Function f = std::move(*m_f);
    *m_f = Function();
    if (f.alive()) f.Call(args...);
  }

 private:
  std::shared_ptr<Function> m_f;
};

engine::Routine CallInNextFrame(Function f) {
  co_await engine::NextFrame{};
  if (f.alive()) f.Call();
}

template <class C>
C* Get(GameObject* go) {
  return go != nullptr ? go->GetComponent<C>() : nullptr;
}

// The failure of a function without an object check: a script error naming both.
[[noreturn]] void Missing(const char* function, const std::string& what) {
  throw std::runtime_error(std::string("LuaHelper.") + function + ": " + what);
}
template <class C>
C* Required(const char* function, GameObject* go, const char* component) {
  if (go == nullptr) Missing(function, "the object is nil");
  C* c = go->GetComponent<C>();
  if (c == nullptr) Missing(function, go->name() + " has no " + component);
  return c;
}

// The transitions log the whole text through LogError, so it reaches the log file.
template <class F>
void ToLogError(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LuaHelper::LogError(e.what());
  }
}

// Shortest text that reads back as the same float.
std::string FloatText(float value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

engine::RectTransform* RectOf(GameObject* go) { return dynamic_cast<engine::RectTransform*>(go->transform()); }

}  // namespace

// -- Content loading and scripts ------------------------------------------------------------

void LuaHelper::LoadPrefab(const std::string& name, GameObject* parent, Function callback) {
  OneShot shot(std::move(callback));
  ResourceMgr::LoadPrefab(name, parent != nullptr ? parent->transform() : nullptr,
                          [shot](GameObject* instance) { shot.Fire(instance); });
}

void LuaHelper::LoadPrefab(const std::string& name, Function callback) { LoadPrefab(name, nullptr, std::move(callback)); }

void LuaHelper::LoadAtlas(const std::string& atlasName, Function callback) {
  // The load's reference is kept on purpose: the atlas stays loaded.
  std::shared_ptr<IResource> res = AssetsManager::Load(atlasName, engine::AssetType::SpriteAtlas);
  if (res == nullptr) {
    // The asset layer has logged the name; the callback still runs once, in a later frame.
    if (AppAsyncLoader* loader = AsyncLoader::Instance()) loader->StartCoroutine(CallInNextFrame(std::move(callback)));
    return;
  }
  OneShot shot(std::move(callback));
  res->AddCompleted([shot](const std::shared_ptr<IResource>&) { shot.Fire(); });
}

void LuaHelper::LoadAtlasByImgName(const std::string& pngName, Function callback) {
  const std::optional<std::string> atlas = AtlasSpriteLoader::GetAtlasName(pngName);
  if (!atlas || atlas->empty()) {
    engine::Log::Error(pngName + " not in atlas");
    return;
  }
  LoadAtlas(*atlas, std::move(callback));
}

void LuaHelper::LoadScene(const std::string& sceneName, Function function) {
  OneShot shot(std::move(function));
  ResourceMgr::LoadScene(sceneName, [shot] { shot.Fire(); });
}

void LuaHelper::LoadLuaFile(const std::string& path) { LuaStateMgr::Instance().DoFile(path); }

void LuaHelper::ExecuteLuaCode(const std::string& code) { LuaStateMgr::Instance().DoString(code); }

void LuaHelper::BatchLoadLuaAsync(std::vector<std::string> classList, int numClassPerFrame,
                                  std::vector<std::string> fileList, int numFilePerFrame, Function function) {
  Guarded([&] {
    AppAsyncLoader* loader = AsyncLoader::Instance();
    if (loader == nullptr) throw std::runtime_error("BatchLoadLuaAsync: no persistent root object");
    OneShot shot(std::move(function));
    loader->StartCoroutine(ResourceMgr::BatchLoadLuaAsync(std::move(classList), numClassPerFrame,
                                                          std::move(fileList), numFilePerFrame,
                                                          [shot] { shot.Fire(); }));
  });
}

void LuaHelper::BatchCloneGameObject(GameObject* source, GameObject* parent, int number,
                                     const std::string& namePrefix, int firstIndex) {
  Guarded([&] {
    if (source == nullptr) throw std::runtime_error("BatchCloneGameObject: the source object is nil");
    for (int i = 0; i < number; ++i) {
      GameObject* copy = engine::Object::Instantiate(source, parent != nullptr ? parent->transform() : nullptr);
      if (copy == nullptr) throw std::runtime_error("BatchCloneGameObject: " + source->name() + " was not copied");
      copy->set_name(namePrefix + std::to_string(firstIndex + i));
      for (PrefabTag* tag : copy->GetComponentsInChildren<PrefabTag>(true)) {
        if (tag->name.empty()) continue;
        if (std::shared_ptr<IResource> res = AssetsManager::GetResource(tag->name)) res->Require(copy);
      }
    }
  });
}

// -- Sprites and images ---------------------------------------------------------------------

int LuaHelper::SetImageComponent(GameObject* go, const std::string& pngName, bool resetPivot) {
  return GameSprite::SetImageComponent(go, pngName, nullptr, resetPivot);
}

int LuaHelper::SetSpriteRendererComponent(GameObject* go, const std::string& pngName, float x, float y, float z) {
  return GameSprite::SetSpriteRendererComponent(go, pngName, x, y, z, nullptr);
}

int LuaHelper::SetImageComponentAndResize(GameObject* go, const std::string& pngName, float scale, bool resetPivot) {
  return GameSprite::SetImageComponent(
      go, pngName,
      [pngName, scale](GameObject* filled) {
        if (filled == nullptr) return;
        engine::RectTransform* rt = RectOf(filled);
        if (rt == nullptr) {
          engine::Log::Error("no RectTransform to resize on " + filled->name());
          return;
        }
        const engine::Image* image = filled->GetComponent<engine::Image>();
        const ImageOrder* order = filled->GetComponent<ImageOrder>();
        if (image == nullptr || image->sprite() == nullptr || order == nullptr || order->GetImageName() != pngName) {
          engine::Log::Warning("not resized: " + filled->name() + " does not show " + pngName);
          return;
        }
        const engine::Rect r = image->sprite()->rect();
        rt->set_sizeDelta({r.width * scale, r.height * scale});
      },
      resetPivot);
}

void LuaHelper::ChangeMaterialTexture(GameObject* go, int index) {
  if (go == nullptr) throw std::runtime_error("LuaHelper.ChangeMaterialTexture: the object is nil");
  TextureContainer* container = go->GetComponent<TextureContainer>();
  if (container == nullptr) {
    engine::Log::Error(go->name() + " has no texture container");
    return;
  }
  container->SetTexture(index);
}

// -- Widgets --------------------------------------------------------------------------------

void LuaHelper::ReplaceTextSpace(GameObject* go) { NonBreakingSpaceTextComponent::ReplaceTextSpace(go); }

namespace {
void SetPreferred(float value, float& field) {
  if (value >= 0) {
    field = value;
  } else if (value < -1.5f) {
    field = -1;
  }
}
}  // namespace

void LuaHelper::SetLayoutElementSize(GameObject* go, float x, float y) {
  engine::LayoutElement* element = Get<engine::LayoutElement>(go);
  if (element == nullptr) return;
  SetPreferred(x, element->preferredWidth);
  SetPreferred(y, element->preferredHeight);
}

void LuaHelper::SetLayoutElementHeight(GameObject* go, float height) {
  Required<engine::LayoutElement>("SetLayoutElementHeight", go, "LayoutElement")->preferredHeight = height;
}

void LuaHelper::SetCanvasGroupAlpha(GameObject* go, float alpha) {
  Guarded([&] {
    if (go == nullptr) return;
    if (engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>()) group->set_alpha(alpha);
  });
}

void LuaHelper::SetComponentStatus(GameObject* go, const std::string& typeName, bool enabled) {
  Guarded([&] {
    if (go == nullptr) return;
    auto* behaviour = dynamic_cast<engine::Behaviour*>(go->GetComponent(typeName));
    if (behaviour != nullptr && behaviour->enabled() != enabled) behaviour->set_enabled(enabled);
  });
}

void LuaHelper::SetCountDownTimer(GameObject* go, int endTime, bool alwaysShowHours, Function endCallback,
                                  const std::string& format, Function updateCallback) {
  AddLuaFunction(go, updateCallback);
  AddLuaFunction(go, endCallback);
  Guarded([&] {
    if (go == nullptr) return;
    if (CountDownTimer* timer = go->GetComponent<CountDownTimer>())
      timer->SetCountDownTimer(endTime, alwaysShowHours, std::move(endCallback), format, std::move(updateCallback));
  });
}

void LuaHelper::StopCountDownTimer(GameObject* go) {
  if (go == nullptr) throw std::runtime_error("LuaHelper.StopCountDownTimer: the object is nil");
  if (CountDownTimer* timer = go->GetComponent<CountDownTimer>()) timer->StopCountDownTimer();
}

void LuaHelper::SetPolygonDraw(GameObject* go, std::vector<float> distances) {
  Guarded([&] {
    if (PolygonDraw* draw = Get<PolygonDraw>(go)) draw->SetVertices2CenterLength(distances);
  });
}

void LuaHelper::SetDynamicMask(GameObject* go, float x, float y, float width, float height) {
  DynamicMask* mask = Get<DynamicMask>(go);
  if (mask == nullptr) return;
  if (width <= 0 || height <= 0) {
    engine::Log::Error("wrong parameter " + FloatText(width) + " " + FloatText(height));
    return;
  }
  mask->size = {width, height};
  mask->center = {x, y};
}

void LuaHelper::SetImageAlphaTransition(GameObject* go, float x, float y, float radius, float inRadius) {
  if (ImageAlphaTransition* fx = Get<ImageAlphaTransition>(go)) fx->SetAlphaTransition(radius, inRadius, {x, y});
}

void LuaHelper::BoxBlur(GameObject* go) {
  if (Pelkar::Fx::UIBoxBlur* blur = Get<Pelkar::Fx::UIBoxBlur>(go)) blur->RenderImage();
}

void LuaHelper::BgTranslucent(GameObject* go) {
  if (UITranslucentBg* bg = Get<UITranslucentBg>(go)) bg->RenderImage();
}

void LuaHelper::FollowTarget(GameObject* go, GameObject* target) {
  Guarded([&] {
    if (::FollowTarget* follow = Get<::FollowTarget>(go)) follow->Follow(target);
  });
}

void LuaHelper::ResetTypeWriterEffect(GameObject* go) {
  Guarded([&] {
    if (auto* tw = Get<Pelkar::UI::TypewriterEffect>(go)) tw->Reset();
  });
}

void LuaHelper::SetTypeWriterEffectOnFinish(GameObject* go, Function function) {
  AddLuaFunction(go, function);
  Guarded([&] {
    if (auto* tw = Get<Pelkar::UI::TypewriterEffect>(go)) tw->SetOnFinishedCallback(std::move(function));
  });
}

void LuaHelper::PlaySpriteAnimation(GameObject* go, const std::string& pattern, int from, int to, int max,
                                    bool useShortest, int style, float scale, float interval) {
  Guarded([&] {
    if (go == nullptr) return;
    SpriteAnimation* anim = go->GetComponent<SpriteAnimation>();
    if (anim == nullptr) anim = go->AddComponent<SpriteAnimation>();
    anim->Play(pattern, from, to, max, useShortest, style, scale, interval);
  });
}

void LuaHelper::SetSequenceAnimation(GameObject* go, const std::string& name) { SetSequenceAnimation(go, name, 1); }

void LuaHelper::SetSequenceAnimation(GameObject* go, const std::string& name, int style) {
  if (SeqAnimator* anim = Get<SeqAnimator>(go)) anim->SetCurSeqAnimation(name, static_cast<SeqAnimStyle>(style));
}

void LuaHelper::SetAnimationTrans(GameObject* go, const std::string& source, const std::string& target) {
  if (SeqAnimator* anim = Get<SeqAnimator>(go)) anim->SetAnimationTrans(source, target, SeqAnimStyle::Loop);
}

// -- Transitions and effects ----------------------------------------------------------------

void LuaHelper::Transition(engine::Canvas* canvas, engine::RectTransform* panel, int kind, bool forward,
                           float duration, Function function) {
  ToLogError([&] {
    Pelkar::UITransitionEffect::Instance().Transition(canvas, panel, kind, forward, duration, std::move(function));
  });
}

void LuaHelper::TransitionManualEnd() {
  ToLogError([] { Pelkar::UITransitionEffect::Instance().ManualEnd(); });
}

void LuaHelper::TransitionUpdate() {
  const float step = std::min(0.1f, std::clamp(engine::Time::realtimeSinceStartup(), 0.0f, 1.0f));
  ToLogError([step] { Pelkar::UITransitionEffect::Instance().Update(step); });
}

void LuaHelper::StartSceneFade(bool, float) {}

void LuaHelper::ShowEffect(GameObject* go, const std::string& name, Function function) {
  AddLuaFunction(go, function);
  PrefabOrder::Show(go, name, std::move(function));
}

void LuaHelper::HideEffect(GameObject* go) { PrefabOrder::Hide(go); }

void LuaHelper::StartModelAnimation(GameObject* go) {
  if (HeroModelRender* view = Get<HeroModelRender>(go)) view->StartAnimation();
}

void LuaHelper::DisableGameObjectDelay(GameObject* go, float delay, bool resetNow) {
  if (go == nullptr) return;
  GameObjectDelayDisable::DisableGameObjectDelay(go, delay, resetNow);
}

void LuaHelper::PlayFlashColorComponent(GameObject* go, float duration) {
  if (go == nullptr) throw std::runtime_error("LuaHelper.PlayFlashColorComponent: the object is nil");
  MaterialFlashColor::PlayOn(go, duration);
}

void LuaHelper::ReplayDissolveComp(GameObject* go, float beginValue, float endValue, float duration) {
  if (go == nullptr) return;
  DissolveControl::ReplayOn(go, beginValue, endValue, duration);
}

void LuaHelper::SetLightProbeContainerInfo(GameObject* go, const std::string& name, engine::Vector3 origin,
                                           engine::Vector3 size, int angle) {
  Required<LightProbeInfoRecover>("SetLightProbeContainerInfo", go, "LightProbeInfoRecover")
      ->SetBaseContainerInfo(name, origin, size, angle);
}

void LuaHelper::SetCM2DFollowTarget(GameObject* virtualCamera, GameObject* target) {
  auto* camera = Required<engine::VirtualCamera>("SetCM2DFollowTarget", virtualCamera, "VirtualCamera");
  if (target == nullptr) Missing("SetCM2DFollowTarget", "the target is nil");
  camera->follow = target->transform();
}

// -- Rendering globals ------------------------------------------------------------------------

void LuaHelper::SetAOEShaderGlobalRotation(float rotation) { engine::Shader::SetGlobalFloat("_LightRotation", rotation); }

void LuaHelper::SetAOEShaderGlobalVector(const std::string& name, engine::Vector4 value) {
  engine::Shader::SetGlobalVector(name, value);
}

void LuaHelper::SetShaderGlobalMaximumLOD(int level) { engine::Shader::set_globalMaximumLOD(level); }

// -- Platform -------------------------------------------------------------------------------

void LuaHelper::SetBackgroundLoadingPriority(bool high) {
  engine::Application::set_backgroundLoadingPriority(high ? 4 : 0);
}

void LuaHelper::Raycast(engine::Vector2 screenPoint, Function function) {
  try {
    engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) return;
    engine::PointerEventData e;
    e.position = screenPoint;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(e, hits);
    for (const engine::RaycastResult& hit : hits) {
      GameObject* go = hit.gameObject.get();
      if (go == nullptr) continue;
      OneShot(std::move(function)).Fire(go);
      return;
    }
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

void LuaHelper::Copy(const std::string& text) { engine::Clipboard::set_text(text); }

void LuaHelper::GoToStore() { RadazSDKAndroidApi::GoStore(); }

std::string LuaHelper::GetCurrentLanguage() { return GameLanguage::GetCurrentLanguage(); }

void LuaHelper::SetCurrentLanguage(const std::string& code) { GameLanguage::SetCurrentLanguage(code); }

void LuaHelper::LogError(const std::string& text) {
  engine::Log::Error(text);
  Guarded([&] { GameLog::Instance().LogError(text); });
}

// -- Script function references -------------------------------------------------------------

void LuaHelper::AddLuaFunction(GameObject* go, Function function) {
  if (go == nullptr) return;
  LuaFunctionHandler* handler = go->GetComponent<LuaFunctionHandler>();
  if (handler == nullptr) handler = go->AddComponent<LuaFunctionHandler>();
  handler->AddFunction(std::move(function));
}

void LuaHelper::DisposeLuaFunction(GameObject* go) {
  if (go == nullptr) return;
  for (DButton* button : go->GetComponentsInChildren<DButton>(false)) button->DisposeListener();
  for (LuaFunctionHandler* handler : go->GetComponentsInChildren<LuaFunctionHandler>(false)) handler->DisposeFunction();
}

// -- Registration ---------------------------------------------------------------------------

void LuaHelperWrap::Register(const engine::lua::ModuleBuilder& module) {
  using engine::lua::Overload;
  using L = LuaHelper;
  engine::lua::ModuleBuilder m = module;
  m.Library("LuaHelper")
      .Func("LoadPrefab",
            Overload(static_cast<void (*)(const std::string&, Function)>(&L::LoadPrefab),
                     static_cast<void (*)(const std::string&, GameObject*, Function)>(&L::LoadPrefab)))
      .Func("LoadAtlas", &L::LoadAtlas)
      .Func("LoadAtlasByImgName", &L::LoadAtlasByImgName)
      .Func("LoadScene", &L::LoadScene)
      .Func("LoadLuaFile", &L::LoadLuaFile)
      .Func("ExecuteLuaCode", &L::ExecuteLuaCode)
      .Func("BatchLoadLuaAsync", &L::BatchLoadLuaAsync)
      .Func("BatchCloneGameObject", &L::BatchCloneGameObject)
      .Func("SetImageComponent", &L::SetImageComponent)
      .Func("SetSpriteRendererComponent", &L::SetSpriteRendererComponent)
      .Func("SetImageComponentAndResize", &L::SetImageComponentAndResize)
      .Func("ChangeMaterialTexture", &L::ChangeMaterialTexture)
      .Func("ReplaceTextSpace", &L::ReplaceTextSpace)
      .Func("SetLayoutElementSize", &L::SetLayoutElementSize)
      .Func("SetLayoutElementHeight", &L::SetLayoutElementHeight)
      .Func("SetCanvasGroupAlpha", &L::SetCanvasGroupAlpha)
      .Func("SetPolygonDraw", &L::SetPolygonDraw)
      .Func("SetDynamicMask", &L::SetDynamicMask)
      .Func("SetImageAlphaTransition", &L::SetImageAlphaTransition)
      .Func("BoxBlur", &L::BoxBlur)
      .Func("BgTranslucent", &L::BgTranslucent)
      .Func("SetComponentStatus", &L::SetComponentStatus)
      .Func("SetCountDownTimer", &L::SetCountDownTimer)
      .Func("StopCountDownTimer", &L::StopCountDownTimer)
      .Func("FollowTarget", &L::FollowTarget)
      .Func("ResetTypeWriterEffect", &L::ResetTypeWriterEffect)
      .Func("SetTypeWriterEffectOnFinish", &L::SetTypeWriterEffectOnFinish)
      .Func("PlaySpriteAnimation", &L::PlaySpriteAnimation)
      .Func("SetSequenceAnimation",
            Overload(static_cast<void (*)(GameObject*, const std::string&)>(&L::SetSequenceAnimation),
                     static_cast<void (*)(GameObject*, const std::string&, int)>(&L::SetSequenceAnimation)))
      .Func("SetAnimationTrans", &L::SetAnimationTrans)
      .Func("Transition", &L::Transition)
      .Func("TransitionManualEnd", &L::TransitionManualEnd)
      .Func("TransitionUpdate", &L::TransitionUpdate)
      .Func("StartSceneFade", &L::StartSceneFade)
      .Func("ShowEffect", &L::ShowEffect)
      .Func("HideEffect", &L::HideEffect)
      .Func("StartModelAnimation", &L::StartModelAnimation)
      .Func("DisableGameObjectDelay", &L::DisableGameObjectDelay)
      .Func("PlayFlashColorComponent", &L::PlayFlashColorComponent)
      .Func("ReplayDissolveComp", &L::ReplayDissolveComp)
      .Func("SetLightProbeContainerInfo", &L::SetLightProbeContainerInfo)
      .Func("SetCM2DFollowTarget", &L::SetCM2DFollowTarget)
      .Func("SetAOEShaderGlobalRotation", &L::SetAOEShaderGlobalRotation)
      .Func("SetAOEShaderGlobalVector", &L::SetAOEShaderGlobalVector)
      .Func("SetShaderGlobalMaximumLOD", &L::SetShaderGlobalMaximumLOD)
      .Func("SetBackgroundLoadingPriority", &L::SetBackgroundLoadingPriority)
      .Func("Raycast", &L::Raycast)
      .Func("Copy", &L::Copy)
      .Func("GoToStore", &L::GoToStore)
      .Func("GetCurrentLanguage", &L::GetCurrentLanguage)
      .Func("SetCurrentLanguage", &L::SetCurrentLanguage)
      .Func("LogError", &L::LogError)
      .Func("AddLuaFunction", &L::AddLuaFunction)
      .Func("DisposeLuaFunction", &L::DisposeLuaFunction)
      .End();
}
