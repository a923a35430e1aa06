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
#include "engine/render/Camera.h"
#include "engine/core/ComponentType.h"
#include "engine/anim/AnimationAssets.h"
#include "host/GameMain.h"
#include "host/TimelineLuaBridge.h"
#include "scripting/AppAsyncLoader.h"
#include "scripting/LuaFunctionHandler.h"
#include "services/AnimationSoundCall.h"
#include "services/CountDownTimer.h"
#include "services/FPS_DEBUG.h"
#include "services/KeyboardEventHandler.h"
#include "services/ScreenResolution.h"
#include "services/SdkHandler.h"
#include "services/androidEventHandle.h"
#include "services/iOSEventHandle.h"
#include "ui/ActiveAnimation.h"
#include "ui/AnimatedAlpha.h"
#include "ui/AnimatedColor.h"
#include "ui/AnimatedRect.h"
#include "ui/AnimationSequence.h"
#include "ui/AnimatorLastFrame.h"
#include "ui/AnimatorReset.h"
#include "ui/CardSeq.h"
#include "ui/DynamicMask.h"
#include "ui/GAnimationVertexAlpha.h"
#include "ui/ImageAlphaTransition.h"
#include "ui/KeyboardEventProc.h"
#include "ui/OutlineExpand2D.h"
#include "ui/CanvasControl.h"
#include "ui/DynamicSortingOrder.h"
#include "ui/DynamicText.h"
#include "ui/FxSortingOrder.h"
#include "ui/HrefTextControl.h"
#include "ui/NonBreakingSpaceTextComponent.h"
#include "ui/OverrideCrossFade.h"
#include "ui/PlayAnimation.h"
#include "ui/PlayAnimator.h"
#include "ui/PlayTween.h"
#include "ui/PolygonDraw.h"
#include "ui/PrefabOrder.h"
#include "ui/ScaleTweenTrack.h"
#include "ui/SeqAnimationConfig.h"
#include "ui/SeqAnimator.h"
#include "ui/SpriteAnimation.h"
#include "ui/ScreenGrey.h"
#include "ui/SpriteAsset.h"
#include "ui/TextLengthCheck.h"
#include "ui/TweenAlpha.h"
#include "ui/TweenAmount.h"
#include "ui/TweenAnchoredPosX.h"
#include "ui/TweenAnchoredPosY.h"
#include "ui/TweenCanvasGroupAlpha.h"
#include "ui/TweenCanvasGroupAlphaSync.h"
#include "ui/TweenColor.h"
#include "ui/TweenFOV.h"
#include "ui/TweenHeight.h"
#include "ui/TweenOrthoSize.h"
#include "ui/TweenPath.h"
#include "ui/TweenPosition.h"
#include "ui/TweenReset.h"
#include "ui/TweenRotation.h"
#include "ui/TweenScale.h"
#include "ui/TweenSlider.h"
#include "ui/TweenTransform.h"
#include "ui/TweenTuoYuan.h"
#include "ui/TweenUV.h"
#include "ui/TweenValue.h"
#include "ui/TweenVolume.h"
#include "ui/TweenWidth.h"
#include "ui/Tweener.h"
#include "ui/TypewriterEffect.h"
#include "ui/UIBoxBlur.h"
#include "ui/UISpriteGrey.h"
#include "ui/UITranslucentBg.h"
#include "world/RegisterLighting.h"
#include "world/WorldTypes.h"
#include "ui/DButton.h"
#include "ui/HInfiniteScroll.h"
#include "ui/ImageAlphaHitTest.h"
#include "ui/InfiniteScroll.h"
#include "ui/LongPressOrClickEventTrigger.h"
#include "ui/PassEvent.h"
#include "ui/RecyclingListInit.h"
#include "ui/ScrollItemAutoDetecter.h"
#include "ui/ScrollRectHandler.h"
#include "ui/SelectableBehaviour.h"
#include "world/WorldComponents.h"
#include "tools/dungeon/TileChunk.h"
#include "tools/rooms/RoomInfo.h"
#include "ui/UIFollow3DTarget.h"
#include "tools/tower/TowerEditor.h"

namespace host {

// Makes component types known to the engine in one flat run of calls, with no branch and no
// result. The host's own types are registered here under an explicit name; the others go through a
// static function of their class, and a few calls cover a whole group. Nothing discovers types by
// itself, so a component without a call here, directly or through a group, is not registered by
// this function. The scene fixture calls it in every SetUp, so each call added must stand being
// repeated within one process.
void RegisterComponents() {
  // The template argument picks the C++ type and the string is the name that scene data writes as
  // "type". The compiler doesn't tie the two together: renaming the class leaves scene data valid,
  // while changing the string strands data that uses the old name.
  engine::ComponentType::Register<GameMain>("GameMain");
  engine::ComponentType::Register<AppAsyncLoader>("AppAsyncLoader");
  // The chained call also publishes a member function under a string name. Renaming the C++ method
  // breaks the build here, but changing the string doesn't, and anything that looks the method up
  // by the old name would then miss it.
  engine::ComponentType::Register<TimelineLuaBridge>("TimelineLuaBridge")
      .Method("CallLuaFunc", &TimelineLuaBridge::CallLuaFunc);
  // This component needn't come from scene data: the controls tests find it on a bare object after
  // a script hands that object a typewriter finish function.
  engine::ComponentType::Register<LuaFunctionHandler>("LuaFunctionHandler");
  // The engine's audio source and camera are registered by explicit calls like the game's own
  // types, so scene data that names them depends on these lines.
  engine::AudioSource::RegisterComponentType();
  engine::Camera::RegisterComponentType();
  // One call covers several types, so there are no separate lines for them to look for.
  engine::AnimationAssets::Install();  // Animation, Animator, PlayableDirector and their assets
  // The qualifier is part of the C++ name only and follows the type's declaration. Neighbours
  // differ: this type and PlayAnimation are in Pelkar::UI, while PlayAnimator is global.
  Pelkar::UI::ActiveAnimation::RegisterComponentType();
  Pelkar::UI::PlayAnimation::RegisterComponentType();
  PlayAnimator::RegisterComponentType();
  OverrideCrossFade::RegisterComponentType();
  AnimatorLastFrame::RegisterComponentType();
  AnimatorReset::RegisterComponentType();
  GAnimationVertexAlpha::RegisterComponentType();
  // The function is called Register here, so a search for RegisterComponentType doesn't find this
  // type.
  ScaleTweenTrack::Register();
  PrefabTag::RegisterComponentType();
  PrefabLink::RegisterComponentType();
  DImage::RegisterComponentType();
  // The sprite tests read the requested image name back from this component, on the same object as
  // the image, to see which of two competing requests won.
  ImageOrder::RegisterComponentType();
  SpriteLoadingStatus::RegisterComponentType();
  UrlImage::RegisterComponentType();
  SceneNewLaunch::RegisterComponentType();
  SceneLaunch::RegisterComponentType();
  OBBCheckDownload::RegisterComponentType();
  SceneMovie::RegisterComponentType();
  SceneFader::RegisterComponentType();
  AdditiveSceneLoaderOnStart::RegisterComponentType();
  // The pool types sit directly in Pelkar, not in Pelkar::UI.
  Pelkar::PoolMgr::RegisterComponentType();
  Pelkar::PoolObject::RegisterComponentType();
  TextureContainer::RegisterComponentType();
  MaterialContainer::RegisterComponentType();
  CountDownTimer::RegisterComponentType();
  ScreenResolution::RegisterComponentType();
  FPS_DEBUG::RegisterComponentType();
  AnimationSoundCall::RegisterComponentType();
  SdkHandler::RegisterComponentType();
  // No platform condition surrounds this call or the next, so the Android and iOS types are both
  // registered wherever this function runs.
  androidEventHandle::RegisterComponentType();
  iOSEventHandle::RegisterComponentType();
  // The tweens, their players, paths and helpers.
  Pelkar::UI::Tweener::RegisterComponentType();
  // A new tween needs its header included above and a line of its own in this group.
  Pelkar::UI::TweenAlpha::RegisterComponentType();
  Pelkar::UI::TweenAmount::RegisterComponentType();
  Pelkar::UI::TweenAnchoredPosX::RegisterComponentType();
  Pelkar::UI::TweenAnchoredPosY::RegisterComponentType();
  Pelkar::UI::TweenCanvasGroupAlpha::RegisterComponentType();
  Pelkar::UI::TweenColor::RegisterComponentType();
  Pelkar::UI::TweenFOV::RegisterComponentType();
  Pelkar::UI::TweenHeight::RegisterComponentType();
  Pelkar::UI::TweenOrthoSize::RegisterComponentType();
  Pelkar::UI::TweenPosition::RegisterComponentType();
  Pelkar::UI::TweenRotation::RegisterComponentType();
  Pelkar::UI::TweenScale::RegisterComponentType();
  Pelkar::UI::TweenSlider::RegisterComponentType();
  Pelkar::UI::TweenTransform::RegisterComponentType();
  Pelkar::UI::TweenUV::RegisterComponentType();
  Pelkar::UI::TweenValue::RegisterComponentType();
  Pelkar::UI::TweenVolume::RegisterComponentType();
  Pelkar::UI::TweenWidth::RegisterComponentType();
  // This type and TweenReset below are global, unlike the Pelkar::UI tweens around them.
  TweenTuoYuan::RegisterComponentType();
  Pelkar::UI::PlayTween::RegisterComponentType();
  Pelkar::UI::TweenPath::RegisterComponentType();
  Pelkar::UI::TweenCanvasGroupAlphaSync::RegisterComponentType();
  TweenReset::RegisterComponentType();
  Pelkar::UI::AnimatedRect::RegisterComponentType();
  Pelkar::UI::AnimatedAlpha::RegisterComponentType();
  Pelkar::UI::AnimatedColor::RegisterComponentType();
  // The typewriter and the sprite sequences.
  Pelkar::UI::TypewriterEffect::RegisterComponentType();
  // Another call that isn't named RegisterComponentType; the sequence animator itself is
  // registered separately on the next line.
  SeqAnimationConfig::Install();
  SeqAnimator::RegisterComponentType();
  AnimationSequence::RegisterComponentType();
  // Scripts can also bring this component about at run time: in the controls tests,
  // PlaySpriteAnimation leaves one on an object that had none.
  SpriteAnimation::RegisterComponentType();
  // The soft-keyboard panel lift.
  KeyboardEventHandler::RegisterComponentType();
  // Not a repeat of the line above: KeyboardEventHandler comes from the services headers and
  // KeyboardEventProc from the ui ones.
  KeyboardEventProc::RegisterComponentType();
  // The UI mesh effects.
  DynamicMask::RegisterComponentType();
  OutlineExpand2D::RegisterComponentType();
  PolygonDraw::RegisterComponentType();
  // The card carousel.
  CardSeq::RegisterComponentType();
  // The capture, blur and grey effects.
  Pelkar::Fx::UIBoxBlur::RegisterComponentType();
  UITranslucentBg::RegisterComponentType();
  ScreenGrey::RegisterComponentType();
  UISpriteGrey::RegisterComponentType();
  ImageAlphaTransition::RegisterComponentType();
  // Baked lighting, light probes, custom lights and shadows, post effects.
  world::RegisterLighting();
  // The world presentation.
  RegisterWorldTypes();
  // The recycling lists, scroll bridges, buttons and pointer helpers.
  InfiniteScroll::RegisterComponentType();
  // A type separate from InfiniteScroll, with its own header and its own registration.
  HInfiniteScroll::RegisterComponentType();
  ScrollRectHandler::RegisterComponentType();
  ScrollItemAutoDetecter::RegisterComponentType();
  RecyclingListInit::RegisterComponentType();
  // The controls tests rely on this button letting go of its click function when the object's
  // script functions are disposed.
  DButton::RegisterComponentType();
  LongPressOrClickEventTrigger::RegisterComponentType();
  PassEvent::RegisterComponentType();
  ImageAlphaHitTest::RegisterComponentType();
  Pelkar::UI::SelectableBehaviour::RegisterComponentType();
  // The world presentation and the camera rig.
  RegisterWorldComponents();
  // Linked and checked text.
  HrefTextControl::RegisterComponentType();
  NonBreakingSpaceTextComponent::RegisterComponentType();
  TextLengthCheck::RegisterComponentType();
  DynamicText::RegisterComponentType();
  // Canvas layout, sorting and following.
  CanvasControl::RegisterComponentType();
  // No include above bears this type's name, so its declaration arrives through another header.
  // Removing an include that looks unneeded can therefore break this line.
  RectTransformControl::RegisterComponentType();
  DynamicSortingOrder::RegisterComponentType();
  // Pelkar::Fx is a third namespace in use here, shared with the box blur above.
  Pelkar::Fx::FxSortingOrder::RegisterComponentType();
  UIFollow3DTarget::RegisterComponentType();
  PrefabOrder::RegisterComponentType();
  Pelkar::UI::SpriteAsset::RegisterComponentType();
  // The tower stage-layout editor.
  Tower::TowerEditor::RegisterComponentType();
  // The dungeon chunk and room layout tools.
  Kestle::MapEditor::RegisterDungeonTypes();
  // Rooms and dungeon chunks have separate group calls in different Kestle scopes, so removing one
  // leaves the other group registered.
  Kestle::SimpleRoomEditor::RegisterRoomTypes();
}

}  // namespace host
