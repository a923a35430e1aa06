// The binding table: every host type the scripts see, in its module and in a fixed order.
#include "host/LuaBinder.h"

#include <chrono>
#include <sstream>

#include "delivery/GameCacheHelperWrap.h"
#include "delivery/PoolMgrWrap.h"
#include "delivery/RBinReaderWrap.h"
#include "engine/lua/BindingModule.h"
#include "engine/lua/Logger.h"
#include "engine/lua/Lua.h"
#include "engine/lua/Profiler.h"
#include "host/ClosedListWrap.h"
#include "host/DelegateRows.h"
#include "host/GantryWrap.h"
#include "host/LuaHelper.h"
#include "host/LuaUtil.h"
#include "host/MathHelper.h"
#include "host/TransformHelper.h"
#include "scripting/DelegateFactory.h"
#include "scripting/EngineWrap.h"
#include "scripting/EventSystemsWrap.h"
#include "scripting/TilemapsWrap.h"
#include "scripting/TypedCallback.h"
#include "services/AppsflyerLogWrap.h"
#include "services/AzureApiWrap.h"
#include "services/DeviceWrap.h"
#include "services/FacebookLogWrap.h"
#include "services/GameSoundWrap.h"
#include "services/GameTimeWrap.h"
#include "services/NetworkdHelperWrap.h"
#include "services/RadazBdcLogWrap.h"
#include "services/SdkHelperWrap.h"
#include "ui/AnimationPlayersWrap.h"
#include "ui/HrefTextControlWrap.h"
#include "ui/ImageAlphaTransitionWrap.h"
#include "ui/InputControlsWrap.h"
#include "ui/TweenerWrap.h"
#include "ui/TypewriterEffectWrap.h"
#include "ui/UIFollow3DTargetWrap.h"
#include "world/BezierCurveWrap.h"
#include "world/CityOutHelper.h"
#include "world/CreateRenderTextureWrap.h"
#include "world/DolvaneCameraHelper.h"
#include "world/EffectHelperWrap.h"
#include "world/TilemapManagerWrap.h"
#include "world/WarflagDataContainerWrap.h"

namespace {

using engine::lua::Module;
using engine::lua::ModuleBuilder;
using scripting::RegisterDelegate;

// The element types of the skill lists: plain records the scripts may make.
void RegisterBattleSkillAction(ModuleBuilder module) {
  // New() gives scripts BattleSkillAction.New, and the tests pass it a surplus argument to get the
  // "invalid arguments to ctor method" text. The chain binds no field or method, so what a script
  // can do with such a record is chiefly to hand it to callbacks that take one, such as
  // System.Action_BattleSkillAction.
  module.Class<BattleSkillAction>("BattleSkillAction").New().End();
}
void RegisterBattleSkillWeapon(ModuleBuilder module) {
  // The weapon type has its own function because the two cannot be registered back to back: three
  // types that Bind names in a comment belong between them in the table's order.
  module.Class<BattleSkillWeapon>("BattleSkillWeapon").New().End();
}

}  // namespace

// The order below is the table's order; each later type's `...Wrap::Register` goes in its
// place, marked by a comment naming it until it exists.
void LuaBinder::Bind(lua_State* L) {
  // A steady clock cannot run backwards, so the logged duration is never negative even if the
  // system time is changed meanwhile; the test checks for at least 0.
  const auto start = std::chrono::steady_clock::now();
  // This builder is the root of the other modules. Module(name) on a builder opens a nested one,
  // so global.Module("Pelkar").Module("UI") is what scripts write as Pelkar.UI.
  ModuleBuilder global = Module(L);

  // -- The global module ---------------------------------------------------------------------
  engine::lua::Logger::Register(L);
  // Own static libraries:
  DeviceWrap::Register(global);
  GameTimeWrap::Register(global);
  EffectHelperWrap::Register(global);
  // Some of this library's names are still pending. The test lists all 54 and takes the pending
  // ones off before it compares, so whoever binds a further name must also remove it from that
  // pending list.
  LuaHelperWrap::Register(global);
  // BattleHelperWrap.
  GantryWrapWrap::Register(global);
  LuaUtilWrap::Register(global);
  MathHelperWrap::Register(global);
  NetworkdHelperWrap::Register(global);
  GameCacheHelperWrap::Register(global);
  GameSoundWrap::Register(global);
  TransformHelperWrap::Register(global);
  TweenHelperWrap::Register(global);
  SdkHelperWrap::Register(global);
  FacebookLogWrap::Register(global);
  AppsflyerLogWrap::Register(global);
  RadazBdcLogWrap::Register(global);
  JoystickEventHelperWrap::Register(global);
  DolvaneCameraHelperWrap::Register(global);
  // Own classes and enumerations:
  RBinReaderWrap::Register(global);
  ScrollItemAutoDetecterWrap::Register(global);
  OverrideCrossFadeWrap::Register(global);
  PlayAnimatorWrap::Register(global);
  ScrollRectHandlerWrap::Register(global);
  HrefTextControlWrap::Register(global);
  // Profiler, like Logger, takes the state itself and not a builder, but its place still counts:
  // the test expects its row between HrefTextControl and CreateRenderTexture.
  engine::lua::Profiler::Register(L);
  CreateRenderTextureWrap::Register(global);
  InfiniteScrollWrap::Register(global);
  BezierCurveWrap::Register(global);
  // The class takes the global name BezierWalker here, and the last section of Bind adds the
  // constructor OnBezierWalkerFini under that same name.
  BezierWalkerWrap::Register(global);
  UIFollow3DTargetWrap::Register(global);
  // DungeonObjectWrap, MODEL_VIRTUAL_POINTWrap,
  // BattleSkillActionManagerWrap, ReorderableBattleSkillActionWrap.
  RegisterBattleSkillAction(global);
  // BattleSkillActionConfigWrap, BattleSkillWeaponConfigWrap, ReorderableBattleSkillWeaponWrap.
  RegisterBattleSkillWeapon(global);
  // BATTLE_SKILL_WEAPON_TYPEWrap, BattleSkillShakeConfigWrap, BattleSkillLocationConfigWrap,
  // BATTLE_SKILL_LOCATION_TYPEWrap, BattleSkillEffectConfigWrap, BATTLE_SKILL_EFFECT_TYPEWrap,
  // BattleSkillEffectOnTargetWrap, BattleSkillEffectOnPosWrap,
  // BattleSkillEffectOnTargetOne2MultiWrap, BattleSkillEffectOnTargetChainWrap,
  // BattleTimelineConfigWrap, BattleBasicConfigWrap.
  TilemapManagerWrap::Register(global);
  TileContainerWrap::Register(global);
  BeehiveDataContainerWrap::Register(global);
  AzureApiWrap::Register(global);
  // Unlike the tween classes of Pelkar.UI, this one is reached by its bare name. Moving it down to
  // them would change its script path and fail its row in the test.
  TweenTuoYuanWrap::Register(global);
  WarflagDataContainerWrap::Register(global);
  ImageAlphaTransitionWrap::Register(global);

  // -- The binding layer's own module ---------------------------------------------------------
  engine::lua::BindingModule::Register(L);
  // Types in no module, found by name (Binding.GetType):
  CityOutHelperWrap::Register(L);

  // -- The engine's module --------------------------------------------------------------------
  ModuleBuilder engine_module = global.Module("Engine");
  // This comes ahead of the nested modules for two reasons: the test has the rows of Engine before
  // those of Engine.EventSystems, and later calls such as Module("Camera") and Module("AudioClip")
  // put constructors under names that are classes of Engine.
  EngineWrap::Register(engine_module);
  // The event system: its classes come with the engine's UI.
  EventSystemsWrap::Register(engine_module.Module("EventSystems"));
  ModuleBuilder ui = engine_module.Module("UI");
  EngineWrap::RegisterUI(ui);
  EventSystemsWrap::RegisterControls(ui);
  // The type is bound with its base Behaviour, but with no members of its own and no New, so a
  // script can hold such a view but has no constructor for it.
  ui.Class<engine::RecyclingScrollView, engine::Behaviour>("RecyclingScrollView").End();
  // This is the first constructor that Bind registers, and the test checks that by name, so a
  // delegate registered ahead of it would fail the check.
  RegisterDelegate<engine::RecyclingScrollView::OnItemRebuild>(ui.Module("RecyclingScrollView"), "OnItemRebuild");
  EngineWrap::RegisterPlayables(engine_module.Module("Playables"));
  EngineWrap::RegisterTimeline(engine_module.Module("Timeline"));
  TilemapsWrap::Register(engine_module.Module("Tilemaps"));
  RegisterDelegate<engine::EventAction>(engine_module.Module("Events"), "EventAction");
  // Application is also a library of Engine. Opening a module of the same name puts the three
  // constructors beside its functions, as in Engine.Application.LogCallback.
  ModuleBuilder application = engine_module.Module("Application");
  RegisterDelegate<engine::AdvertisingIdCallback>(application, "AdvertisingIdCallback");
  RegisterDelegate<engine::LowMemoryCallback>(application, "LowMemoryCallback");
  RegisterDelegate<engine::LogCallback>(application, "LogCallback");
  RegisterDelegate<engine::CameraCallback>(engine_module.Module("Camera"), "CameraCallback");
  RegisterDelegate<engine::ReapplyDrivenLayout>(engine_module.Module("RectTransform"), "ReapplyDrivenLayout");
  ModuleBuilder audio_clip = engine_module.Module("AudioClip");
  // The string sets the script name, independently of the C++ type: AudioSampleReader is reached
  // as Engine.AudioClip.SampleReaderCallback.
  RegisterDelegate<engine::AudioSampleReader>(audio_clip, "SampleReaderCallback");
  RegisterDelegate<engine::AudioPositionCallback>(audio_clip, "PositionCallback");

  // -- The module "Pelkar" --------------------------------------------------------------------
  ModuleBuilder pelkar = global.Module("Pelkar");
  PoolMgrWrap::Register(pelkar);
  PoolMgrWrap::RegisterPoolInflationType(pelkar);
  ModuleBuilder pelkar_ui = pelkar.Module("UI");
  // From here on the order is compared row by row, so a tween class inserted between two others
  // needs a row at the same place in the test's kTable.
  TweenerWrap::Register(pelkar_ui);
  TweenAlphaWrap::Register(pelkar_ui);
  TweenAmountWrap::Register(pelkar_ui);
  TweenCanvasGroupAlphaWrap::Register(pelkar_ui);
  TweenColorWrap::Register(pelkar_ui);
  TweenFOVWrap::Register(pelkar_ui);
  TweenHeightWrap::Register(pelkar_ui);
  TweenOrthoSizeWrap::Register(pelkar_ui);
  TweenPositionWrap::Register(pelkar_ui);
  TweenRotationWrap::Register(pelkar_ui);
  TweenScaleWrap::Register(pelkar_ui);
  TweenSliderWrap::Register(pelkar_ui);
  TweenTransformWrap::Register(pelkar_ui);
  TweenWidthWrap::Register(pelkar_ui);
  TweenAnchoredPosXWrap::Register(pelkar_ui);
  TweenAnchoredPosYWrap::Register(pelkar_ui);
  TweenVolumeWrap::Register(pelkar_ui);
  TweenUVWrap::Register(pelkar_ui);
  TypewriterEffectWrap::Register(pelkar_ui);
  // ReorderableListBaseWrap, ReorderableList_BattleSkillActionWrap,
  // ReorderableList_BattleSkillWeaponWrap.
  TweenPathWrap::Register(pelkar_ui);
  TweenPathParagraphWrap::Register(pelkar_ui);
  RegisterDelegate<Pelkar::UI::OnCanvasGroupAlphaChged>(pelkar_ui, "OnCanvasGroupAlphaChged");
  // OnFinish is nested in the class Tweener in C++ and so gets a module of that name, which makes
  // it Pelkar.UI.Tweener.OnFinish. OnCanvasGroupAlphaChged above is not nested in a class and sits
  // directly in Pelkar.UI.
  RegisterDelegate<Pelkar::UI::Tweener::OnFinish>(pelkar_ui.Module("Tweener"), "OnFinish");
  RegisterDelegate<Pelkar::UI::TweenPath::OnTweenPathFinish>(pelkar_ui.Module("TweenPath"),
                                                            "OnTweenPathFinish");

  // -- The class library's module -------------------------------------------------------------
  ModuleBuilder system = global.Module("System");
  // The type arguments are spelled into the script name, since a Lua name cannot hold angle
  // brackets or commas: Action1<int> becomes Action_int and Func1<int, int> becomes Func_int_int.
  RegisterDelegate<System::Action>(system, "Action");
  RegisterDelegate<System::Predicate<int>>(system, "Predicate_int");
  RegisterDelegate<System::Action1<int>>(system, "Action_int");
  RegisterDelegate<System::Comparison<int>>(system, "Comparison_int");
  RegisterDelegate<System::Func1<int, int>>(system, "Func_int_int");
  RegisterDelegate<System::Action1<std::shared_ptr<engine::AsyncOperation>>>(system, "Action_Engine_AsyncOperation");
  RegisterDelegate<System::Action1<bool>>(system, "Action_bool");
  RegisterDelegate<System::Func0<bool>>(system, "Func_bool");
  // The callbacks for the two skill records are bound although their lists, named in a comment
  // further down, still wait; each record gets the same trio of predicate, action and comparison.
  RegisterDelegate<System::Predicate<std::shared_ptr<BattleSkillAction>>>(system, "Predicate_BattleSkillAction");
  RegisterDelegate<System::Action1<std::shared_ptr<BattleSkillAction>>>(system, "Action_BattleSkillAction");
  RegisterDelegate<System::Comparison<std::shared_ptr<BattleSkillAction>>>(system, "Comparison_BattleSkillAction");
  RegisterDelegate<System::Predicate<std::shared_ptr<BattleSkillWeapon>>>(system, "Predicate_BattleSkillWeapon");
  RegisterDelegate<System::Action1<std::shared_ptr<BattleSkillWeapon>>>(system, "Action_BattleSkillWeapon");
  RegisterDelegate<System::Comparison<std::shared_ptr<BattleSkillWeapon>>>(system, "Comparison_BattleSkillWeapon");
  RegisterDelegate<System::Predicate<std::shared_ptr<Pelkar::UI::TweenPathParagraph>>>(
      system, "Predicate_Pelkar_UI_TweenPathParagraph");
  RegisterDelegate<System::Action1<std::shared_ptr<Pelkar::UI::TweenPathParagraph>>>(
      system, "Action_Pelkar_UI_TweenPathParagraph");
  RegisterDelegate<System::Comparison<std::shared_ptr<Pelkar::UI::TweenPathParagraph>>>(
      system, "Comparison_Pelkar_UI_TweenPathParagraph");
  // The director is passed as a raw pointer, which does not keep it alive, unlike the shared
  // pointers in the delegates above.
  RegisterDelegate<System::Action1<engine::PlayableDirector*>>(system, "Action_Engine_Playables_PlayableDirector");
  // System.Collections.Generic: List_BattleSkillActionWrap, List_BattleSkillWeaponWrap.
  ModuleBuilder generic = system.Module("Collections").Module("Generic");
  RegisterClosedList<Pelkar::UI::TweenPathParagraph>(generic, "List_Pelkar_UI_TweenPathParagraph");

  // -- The module "BezierWalker" --------------------------------------------------------------
  RegisterDelegate<BezierWalker::OnBezierWalkerFini>(global.Module("BezierWalker"), "OnBezierWalkerFini");

  // The preload section stays empty.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::ostringstream line;
  // A stream prints at most six significant digits by default and may switch to a form like 5e-05
  // for a tiny value. The test reads the number with std::stod, which accepts both.
  line << "Register lua type cost time: " << static_cast<float>(seconds);
  // The test allows exactly one info line for a whole Init, so another message at this level on
  // the way would fail it. The delegate registry is filled afterwards and its time is not in the
  // figure.
  engine::lua::Logger::Info(line.str());

  // The delegate bridge's registry, which the constructors above make callbacks through.
  DelegateFactory::Register<DelegateRows>();
}
