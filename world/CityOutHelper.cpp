// The outskirts' script entry point and registrations.
#include "world/CityOutHelper.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/lua/BindingModule.h"
#include "engine/lua/ValueTypes.h"
#include "engine/render/MeshFilter.h"
#include "scripting/ExceptionPrefix.h"
#include "world/CityInTreeAnimation.h"
#include "world/GrassTexture.h"
#include "world/MarchArmy.h"
#include "world/MarchPath.h"

namespace {

// Passes script calls on to the component found on a game object, and registers these calls and
// the outskirts' component types. Each entry point runs its body inside Guarded, which logs a
// std::exception instead of letting it travel on into the script runtime. A null object or a
// missing component is ignored silently, except in SetWaterMaskIndex, which throws and so leaves
// an error line.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kExceptionPrefix) + e.what());
  }
}

}  // namespace

void CityOutHelper::SetGrassAndMask2Shader(engine::GameObject* go, int32_t textureId, float grassU, float grassV,
                                           float tiling1, float tiling2) {
  Guarded([&] {
    if (go == nullptr) return;
    if (auto* grass = go->GetComponent<GrassTexture>())
      grass->SetGrassAndMask2Shader(textureId, grassU, grassV, tiling1, tiling2);
  });
}

void CityOutHelper::SetWaterMaskIndex(engine::GameObject* river, int32_t maskIndex) {
  Guarded([&] {
    if (river == nullptr) throw std::invalid_argument("SetWaterMaskIndex: no river object");
    auto* filter = river->GetComponent<engine::MeshFilter>();
    // A missing filter and a filter without a mesh both end as a null mesh, so one check and one
    // message cover them.
    engine::Mesh* mesh = filter ? filter->mesh() : nullptr;
    if (mesh == nullptr) throw std::invalid_argument("SetWaterMaskIndex: '" + river->name() + "' has no mesh");
    // The index is split by 4: the remainder sets red, the quotient lowers green from 0.75. Index
    // 13 has remainder 1 and quotient 3, so red is 0.25 and green 0. Indices 0 to 15 keep both
    // channels within 0 to 0.75.
    const engine::Color c{static_cast<float>(maskIndex % 4) * 0.25f, 0.75f - static_cast<float>(maskIndex / 4) * 0.25f,
                          0, 1};
    // The array needs one entry per vertex; the same colour in each makes the index constant over
    // the whole mesh.
    mesh->set_colors(std::vector<engine::Color>(static_cast<size_t>(mesh->vertexCount()), c));
  });
}

void CityOutHelper::SetMarchArmy(engine::GameObject* go, engine::Vector3 src, engine::Vector3 dst, float firstCall,
                                 float repeatRate, float totalTime, engine::lua::FunctionRef onFinishedCallback) {
  Guarded([&] {
    if (go == nullptr) return;
    // The callback is moved on only when a MarchArmy is found; otherwise it is dropped and the
    // script never hears from it.
    if (auto* army = go->GetComponent<MarchArmy>())
      army->SetArmy(src, dst, firstCall, repeatRate, totalTime, std::move(onFinishedCallback));
  });
}

void CityOutHelper::SetMarchPath(engine::GameObject* go, engine::Vector3 src, engine::Vector3 dst, int32_t unitWidth,
                                 float interval, float uvXIncrement, bool ignorePhase1) {
  Guarded([&] {
    if (go == nullptr) return;
    if (auto* path = go->GetComponent<MarchPath>())
      path->SetPath(src, dst, unitWidth, interval, uvXIncrement, ignorePhase1);
  });
}

void CityOutHelperWrap::Register(lua_State* L) {
  engine::lua::BindingModule::ByNameOnly(L)
      .Class<CityOutHelper>("CityOutHelper")
      .Func("SetGrassAndMask2Shader", &CityOutHelper::SetGrassAndMask2Shader)
      .Func("SetWaterMaskIndex", &CityOutHelper::SetWaterMaskIndex)
      .Func("SetMarchArmy", &CityOutHelper::SetMarchArmy)
      .Func("SetMarchPath", &CityOutHelper::SetMarchPath)
      .End();
}

void RegisterCityOutTypes() {
  MarchArmy::RegisterComponentType();
  MarchPath::RegisterComponentType();
  CityInTreeAnimation::RegisterComponentType();
  GrassTexture::RegisterComponentType();
}
