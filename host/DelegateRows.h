// The delegate bridge's row table: every callback type scripts can make, in registry order.
//
//   DelegateFactory::Register<DelegateRows>();   // LuaBinder::Bind, for every new state
#pragma once

#include <memory>
#include <tuple>

#include "engine/core/AsyncOperation.h"
#include "engine/core/EngineCallbacks.h"
#include "engine/core/GameObject.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "scripting/FloatArrayTraits.h"
#include "scripting/SystemDelegates.h"
#include "ui/OnCanvasGroupAlphaChged.h"
#include "engine/ui/RecyclingScrollView.h"
#include "ui/TweenPath.h"
#include "ui/TweenPathParagraph.h"
#include "ui/Tweener.h"
#include "world/BattleSkillAction.h"
#include "world/BattleSkillWeapon.h"
#include "world/BezierWalker.h"

// The registered callback types, in registry order (one row each).
using DelegateRows = std::tuple<
    System::Action,                                                       // 1
    engine::EventAction,                                                  // 2
    System::Predicate<int>,                                               // 3
    System::Action1<int>,                                                 // 4
    System::Comparison<int>,                                              // 5
    System::Func1<int, int>,                                              // 6
    System::Action1<std::shared_ptr<engine::AsyncOperation>>,             // 7
    engine::AdvertisingIdCallback,                                        // 8
    engine::LowMemoryCallback,                                            // 9
    engine::LogCallback,                                                  // 10
    System::Action1<bool>,                                                // 11
    System::Func0<bool>,                                                  // 12
    engine::CameraCallback,                                               // 13
    engine::RecyclingScrollView::OnItemRebuild,                                  // 14
    engine::ReapplyDrivenLayout,                                          // 15
    engine::AudioSampleReader,                                            // 16
    engine::AudioPositionCallback,                                        // 17
    Pelkar::UI::Tweener::OnFinish,                                        // 18
    Pelkar::UI::OnCanvasGroupAlphaChged,                                  // 19
    BezierWalker::OnBezierWalkerFini,                                     // 20
    System::Predicate<std::shared_ptr<BattleSkillAction>>,                // 21
    System::Action1<std::shared_ptr<BattleSkillAction>>,                  // 22
    System::Comparison<std::shared_ptr<BattleSkillAction>>,               // 23
    System::Predicate<std::shared_ptr<BattleSkillWeapon>>,                // 24
    System::Action1<std::shared_ptr<BattleSkillWeapon>>,                  // 25
    System::Comparison<std::shared_ptr<BattleSkillWeapon>>,               // 26
    Pelkar::UI::TweenPath::OnTweenPathFinish,                             // 27
    System::Predicate<std::shared_ptr<Pelkar::UI::TweenPathParagraph>>,   // 28
    System::Action1<std::shared_ptr<Pelkar::UI::TweenPathParagraph>>,     // 29
    System::Comparison<std::shared_ptr<Pelkar::UI::TweenPathParagraph>>,  // 30
    System::Action1<engine::PlayableDirector*>>;                          // 31
