#include "ui/TweenUV.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "ui/RenderLookups.h"

namespace Pelkar::UI {

void TweenUV::Cache() {
  if (mCached) return;
  mCached = true;
  if (auto* renderer = GetComponent<engine::Renderer>()) mMat = renderer->material();
}

// The offset is the last two of the main texture's scale-and-offset vector.
engine::Vector2 TweenUV::value() {
  Cache();
  engine::Material* m = mMat.get();
  if (m == nullptr) return engine::Vector2::zero;
  const engine::Vector4 st = m->GetVector(kMainTexST);
  return {st.z, st.w};
}

void TweenUV::set_value(engine::Vector2 v) {
  Cache();
  engine::Material* m = mMat.get();
  if (m == nullptr) return;
  engine::Vector4 st = m->HasProperty(kMainTexST) ? m->GetVector(kMainTexST) : engine::Vector4{1, 1, 0, 0};
  st.z = v.x;
  st.w = v.y;
  m->SetVector(kMainTexST, st);
}

void TweenUV::RegisterComponentType() { RegisterKind<TweenUV>("Pelkar.UI.TweenUV"); }

}  // namespace Pelkar::UI
