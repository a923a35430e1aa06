/*
 * Reads and writes the texture offset through a material handle that is fetched once from the
 * renderer.
 */
#include "ui/TweenUV.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Pelkar::UI {

namespace {
constexpr const char* kMainTex = "_MainTex";
}  // namespace

void TweenUV::Cache() {
  if (mCached) return;
  // Set even when there is no renderer, so the search is not repeated; value then gives zero and
  // set_value does nothing.
  mCached = true;
  if (auto* renderer = GetComponent<engine::Renderer>()) mMat = renderer->material();
}

// The main texture's offset, as the renderer's shaders name it.
engine::Vector2 TweenUV::value() {
  // Awake calls this too; here it serves a caller that comes before Awake, and later costs one
  // flag check.
  Cache();
  engine::Material* m = mMat.get();
  if (m == nullptr) return engine::Vector2::zero;
  return m->GetTextureOffset(kMainTex);
}

void TweenUV::set_value(engine::Vector2 v) {
  Cache();
  engine::Material* m = mMat.get();
  if (m == nullptr) return;
  m->SetTextureOffset(kMainTex, v);
}

void TweenUV::RegisterComponentType() { RegisterKind<TweenUV>("Pelkar.UI.TweenUV"); }

}  // namespace Pelkar::UI
