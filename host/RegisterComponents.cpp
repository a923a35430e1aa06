// Registers the script host's component types with the engine.
#include "host/RegisterComponents.h"

#include "delivery/AdditiveSceneLoaderOnStart.h"
#include "delivery/DImage.h"
#include "delivery/ImageOrder.h"
#include "delivery/MaterialContainer.h"
#include "delivery/OBBCheckDownload.h"
#include "delivery/PoolMgr.h"
#include "delivery/PoolObject.h"
#include "delivery/PrefabLink.h"
#include "delivery/PrefabTag.h"
#include "delivery/SceneFader.h"
#include "delivery/SceneLaunch.h"
#include "delivery/SceneMovie.h"
#include "delivery/SceneNewLaunch.h"
#include "delivery/SpriteLoadingStatus.h"
#include "delivery/TextureContainer.h"
#include "delivery/UrlImage.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/ComponentType.h"
#include "engine/anim/AnimationAssets.h"
#include "host/GameMain.h"
#include "host/TimelineLuaBridge.h"
#include "scripting/AppAsyncLoader.h"
#include "scripting/LuaFunctionHandler.h"
#include "services/AnimationSoundCall.h"
#include "services/CountDownTimer.h"
#include "services/FPS_DEBUG.h"
#include "services/ScreenResolution.h"
#include "services/SdkHandler.h"
#include "services/androidEventHandle.h"
#include "services/iOSEventHandle.h"

namespace host {

void RegisterComponents() {
  engine::ComponentType::Register<GameMain>("GameMain");
  engine::ComponentType::Register<AppAsyncLoader>("AppAsyncLoader");
  engine::ComponentType::Register<TimelineLuaBridge>("TimelineLuaBridge")
      .Method("CallLuaFunc", &TimelineLuaBridge::CallLuaFunc);
  engine::ComponentType::Register<LuaFunctionHandler>("LuaFunctionHandler");
  engine::AudioSource::RegisterComponentType();
  engine::Camera::RegisterComponentType();
  engine::AnimationAssets::Install();  // Animation, Animator, PlayableDirector and their assets
  PrefabTag::RegisterComponentType();
  PrefabLink::RegisterComponentType();
  DImage::RegisterComponentType();
  ImageOrder::RegisterComponentType();
  SpriteLoadingStatus::RegisterComponentType();
  UrlImage::RegisterComponentType();
  SceneNewLaunch::RegisterComponentType();
  SceneLaunch::RegisterComponentType();
  OBBCheckDownload::RegisterComponentType();
  SceneMovie::RegisterComponentType();
  SceneFader::RegisterComponentType();
  AdditiveSceneLoaderOnStart::RegisterComponentType();
  Pelkar::PoolMgr::RegisterComponentType();
  Pelkar::PoolObject::RegisterComponentType();
  TextureContainer::RegisterComponentType();
  MaterialContainer::RegisterComponentType();
  CountDownTimer::RegisterComponentType();
  ScreenResolution::RegisterComponentType();
  FPS_DEBUG::RegisterComponentType();
  AnimationSoundCall::RegisterComponentType();
  SdkHandler::RegisterComponentType();
  androidEventHandle::RegisterComponentType();
  iOSEventHandle::RegisterComponentType();
}

}  // namespace host
