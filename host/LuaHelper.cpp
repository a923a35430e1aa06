// The scripts' game-level services.
#include "host/LuaHelper.h"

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
#include "engine/core/RectTransform.h"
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

namespace {

using engine::GameObject;
using VizodivevidaVavev::IResource;
using Function = LuaHelper::Function;

// Runs f; a failure is logged with the exception prefix and the call returns normally.
template <class F>
void Guarded(F&& f) {
  // Only exceptions derived from std::exception are caught. Anything else thrown by f still
  // reaches the caller.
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
  // The function sits behind a shared_ptr so that every copy of this object, such as those
  // captured by callbacks, refers to the same holder. Once one copy has fired, the others find it
  // emptied.
  explicit OneShot(Function f) : m_f(std::make_shared<Function>(std::move(f))) {}
  // Fire must be const because the lambdas that capture a OneShot are not mutable and so see their
  // copy as const. It can still empty the holder, since only the pointer is const and not the
  // Function behind it.
  template <class... A>
  void Fire(const A&... args) const {
    // Taking the function out before the call means that a second Fire, even one made from inside
    // the callback, finds only a default-constructed Function. The explicit reset guarantees this
    // whatever state the move leaves behind.
    Function f = std::move(*m_f);
    *m_f = Function();
    if (f.alive()) f.Call(args...);
  }

 private:
  std::shared_ptr<Function> m_f;
};

// The function is taken by value so that it lives in the coroutine frame across the wait. A
// reference would dangle once the starting call had returned.
engine::Routine CallInNextFrame(Function f) {
  co_await engine::NextFrame{};
  // Checked after the wait, not before it, because the function may have stopped being alive in
  // the meantime.
  if (f.alive()) f.Call();
}

// Returns null when the object's transform is not a RectTransform, so callers must test the
// result. The object itself must not be null.
engine::RectTransform* RectOf(GameObject* go) { return dynamic_cast<engine::RectTransform*>(go->transform()); }

}  // namespace

// -- Content loading and scripts ------------------------------------------------------------

void LuaHelper::LoadPrefab(const std::string& name, GameObject* parent, Function callback) {
  OneShot shot(std::move(callback));
  // A null parent is passed on as a null transform. The callback gets the instance pointer just as
  // the load reports it, with no null check here.
  ResourceMgr::LoadPrefab(name, parent != nullptr ? parent->transform() : nullptr,
                          [shot](GameObject* instance) { shot.Fire(instance); });
}

// Forwards with a null parent, so both script overloads share one loading path.
void LuaHelper::LoadPrefab(const std::string& name, Function callback) { LoadPrefab(name, nullptr, std::move(callback)); }

void LuaHelper::LoadAtlas(const std::string& atlasName, Function callback) {
  // The load's reference is kept on purpose: the atlas stays loaded.
  std::shared_ptr<IResource> res = AssetsManager::Load(atlasName, engine::AssetType::SpriteAtlas);
  if (res == nullptr) {
    // The asset layer has logged the name; the callback still runs once, in a later frame.
    if (AppAsyncLoader* loader = AsyncLoader::Instance()) loader->StartCoroutine(CallInNextFrame(std::move(callback)));
    // Without this return the null resource would be dereferenced below. If there is no loader to
    // run the coroutine, the callback is released here without being called.
    return;
  }
  OneShot shot(std::move(callback));
  res->AddCompleted([shot](const std::shared_ptr<IResource>&) { shot.Fire(); });
}

void LuaHelper::LoadAtlasByImgName(const std::string& pngName, Function callback) {
  const std::optional<std::string> atlas = AtlasSpriteLoader::GetAtlasName(pngName);
  // A missing entry and an empty atlas name are treated alike. The callback is not called in this
  // case, so the log line is the only sign of the failure.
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

// Not wrapped in Guarded, so an exception raised while the file runs goes on to the caller.
void LuaHelper::LoadLuaFile(const std::string& path) { LuaStateMgr::Instance().DoFile(path); }

void LuaHelper::ExecuteLuaCode(const std::string& code) { LuaStateMgr::Instance().DoString(code); }

void LuaHelper::BatchLoadLuaAsync(std::vector<std::string> classList, int numClassPerFrame,
                                  std::vector<std::string> fileList, int numFilePerFrame, Function function) {
  // Guarded runs its lambda before returning, so capturing the parameters by reference and moving
  // from them is fine. The completion lambda further down captures its OneShot by value instead,
  // because the coroutine can outlive this call.
  Guarded([&] {
    AppAsyncLoader* loader = AsyncLoader::Instance();
    // The throw only carries the message to Guarded, which logs it. Nothing is loaded and the
    // callback is not called.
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
    // A zero or negative number makes no copies.
    for (int i = 0; i < number; ++i) {
      GameObject* copy = engine::Object::Instantiate(source, parent != nullptr ? parent->transform() : nullptr);
      // Ends the whole batch with a log line from Guarded. Copies made in earlier rounds stay in
      // place.
      if (copy == nullptr) throw std::runtime_error("BatchCloneGameObject: " + source->name() + " was not copied");
      // With the prefix "item_", a first index of 3 and a number of 2, the copies are named
      // "item_3" and "item_4".
      copy->set_name(namePrefix + std::to_string(firstIndex + i));
      // The copies come straight from Instantiate and not through ResourceMgr, so the resources
      // named by their tags are told about them here. Require receives the root copy, not the
      // tagged child.
      for (PrefabTag* tag : copy->GetComponentsInChildren<PrefabTag>(true)) {
        if (tag->name.empty()) continue;
        // A tag whose resource is not found is skipped silently.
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
  // The lambda holds the name and scale by value because it may run after this call has returned.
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
        // The object may have been given another image before this callback runs. If "a" was
        // requested and the ImageOrder now names "b", the resize is skipped, so the object does
        // not take a size meant for a different picture.
        if (image == nullptr || image->sprite() == nullptr || order == nullptr || order->GetImageName() != pngName) {
          engine::Log::Warning("not resized: " + filled->name() + " does not show " + pngName);
          return;
        }
        // The size comes from the sprite and not from the current rectangle, so repeated calls do
        // not compound. A 100 by 40 sprite at scale 0.5 gives 50 by 20.
        const engine::Rect r = image->sprite()->rect();
        rt->set_sizeDelta({r.width * scale, r.height * scale});
      },
      resetPivot);
}

void LuaHelper::ChangeMaterialTexture(GameObject* go, int index) {
  // A null object raises to the caller, while a missing container is only logged. The index is
  // passed on without a range check here.
  if (go == nullptr) throw std::runtime_error("LuaHelper.ChangeMaterialTexture: the object is nil");
  TextureContainer* container = go->GetComponent<TextureContainer>();
  if (container == nullptr) {
    engine::Log::Error(go->name() + " has no texture container");
    return;
  }
  container->SetTexture(index);
}

// -- Widgets --------------------------------------------------------------------------------

void LuaHelper::SetCanvasGroupAlpha(GameObject* go, float alpha) {
  Guarded([&] {
    if (go == nullptr) return;
    if (engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>()) group->set_alpha(alpha);
  });
}

void LuaHelper::SetComponentStatus(GameObject* go, const std::string& typeName, bool enabled) {
  Guarded([&] {
    if (go == nullptr) return;
    // The cast yields null both when no such component exists and when the component is not a
    // Behaviour and so has no enabled flag to set. Either way the call does nothing.
    auto* behaviour = dynamic_cast<engine::Behaviour*>(go->GetComponent(typeName));
    // The setter is skipped when the state already matches, so a repeated call does not trigger it
    // again.
    if (behaviour != nullptr && behaviour->enabled() != enabled) behaviour->set_enabled(enabled);
  });
}

void LuaHelper::SetCountDownTimer(GameObject* go, int endTime, bool alwaysShowHours, Function endCallback,
                                  const std::string& format, Function updateCallback) {
  // Both functions are registered on the object before the timer gets them. AddLuaFunction takes
  // its argument by value, so these calls pass copies. The moves must stay last, or the handler
  // would receive moved-from functions.
  AddLuaFunction(go, updateCallback);
  AddLuaFunction(go, endCallback);
  Guarded([&] {
    if (go == nullptr) return;
    if (CountDownTimer* timer = go->GetComponent<CountDownTimer>())
      timer->SetCountDownTimer(endTime, alwaysShowHours, std::move(endCallback), format, std::move(updateCallback));
  });
}

void LuaHelper::StopCountDownTimer(GameObject* go) {
  // Raises on a null object, unlike SetCountDownTimer, which ignores one. An object without a
  // timer is left alone.
  if (go == nullptr) throw std::runtime_error("LuaHelper.StopCountDownTimer: the object is nil");
  if (CountDownTimer* timer = go->GetComponent<CountDownTimer>()) timer->StopCountDownTimer();
}

void LuaHelper::StartSceneFade(bool, float) {}

// -- Rendering globals ------------------------------------------------------------------------

void LuaHelper::SetAOEShaderGlobalRotation(float rotation) { engine::Shader::SetGlobalFloat("_LightRotation", rotation); }

// The caller picks the property here, whereas the rotation setter above writes to one fixed
// property.
void LuaHelper::SetAOEShaderGlobalVector(const std::string& name, engine::Vector4 value) {
  engine::Shader::SetGlobalVector(name, value);
}

void LuaHelper::SetShaderGlobalMaximumLOD(int level) { engine::Shader::set_globalMaximumLOD(level); }

// -- Platform -------------------------------------------------------------------------------

void LuaHelper::SetBackgroundLoadingPriority(bool high) {
  engine::Application::set_backgroundLoadingPriority(high ? 4 : 0);
}

void LuaHelper::GoToStore() { RadazSDKAndroidApi::GoStore(); }

std::string LuaHelper::GetCurrentLanguage() { return GameLanguage::GetCurrentLanguage(); }

void LuaHelper::SetCurrentLanguage(const std::string& code) { GameLanguage::SetCurrentLanguage(code); }

void LuaHelper::LogError(const std::string& text) {
  // Written first and outside the guard, so the text reaches the engine log even if GameLog
  // raises. Guarded then reports that failure through the engine log too, not through GameLog.
  engine::Log::Error(text);
  Guarded([&] { GameLog::Instance().LogError(text); });
}

// -- Script function references -------------------------------------------------------------

void LuaHelper::AddLuaFunction(GameObject* go, Function function) {
  // The function was passed by value, so it is released on this return.
  if (go == nullptr) return;
  LuaFunctionHandler* handler = go->GetComponent<LuaFunctionHandler>();
  // One handler per object is created on first use and then collects the functions of later calls.
  if (handler == nullptr) handler = go->AddComponent<LuaFunctionHandler>();
  handler->AddFunction(std::move(function));
}

void LuaHelper::DisposeLuaFunction(GameObject* go) {
  if (go == nullptr) return;
  for (LuaFunctionHandler* handler : go->GetComponentsInChildren<LuaFunctionHandler>(false)) handler->DisposeFunction();
}

// -- Registration ---------------------------------------------------------------------------

void LuaHelperWrap::Register(const engine::lua::ModuleBuilder& module) {
  using engine::lua::Overload;
  using L = LuaHelper;
  engine::lua::ModuleBuilder m = module;
  // The strings are the names scripts call, independent of the C++ names, so changing one breaks
  // existing scripts. LoadPrefab needs the casts because its bare address is ambiguous between the
  // two overloads.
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
      .Func("SetCanvasGroupAlpha", &L::SetCanvasGroupAlpha)
      .Func("SetComponentStatus", &L::SetComponentStatus)
      .Func("SetCountDownTimer", &L::SetCountDownTimer)
      .Func("StopCountDownTimer", &L::StopCountDownTimer)
      .Func("StartSceneFade", &L::StartSceneFade)
      .Func("SetAOEShaderGlobalRotation", &L::SetAOEShaderGlobalRotation)
      .Func("SetAOEShaderGlobalVector", &L::SetAOEShaderGlobalVector)
      .Func("SetShaderGlobalMaximumLOD", &L::SetShaderGlobalMaximumLOD)
      .Func("SetBackgroundLoadingPriority", &L::SetBackgroundLoadingPriority)
      .Func("GoToStore", &L::GoToStore)
      .Func("GetCurrentLanguage", &L::GetCurrentLanguage)
      .Func("SetCurrentLanguage", &L::SetCurrentLanguage)
      .Func("LogError", &L::LogError)
      .Func("AddLuaFunction", &L::AddLuaFunction)
      .Func("DisposeLuaFunction", &L::DisposeLuaFunction)
      .End();
}
