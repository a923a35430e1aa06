/*
 * Reads and writes just the alpha of a colour target looked up once, on first use.
 */
#include "ui/TweenAlpha.h"

namespace Pelkar::UI {

void TweenAlpha::Cache() {
  if (mCached) return;
  mCached = true;
  mTarget.Find(gameObject(), false);
}

float TweenAlpha::value() {
  Cache();
  engine::Color c;
  return mTarget.Get(c) ? c.a : 1.0f;
}

void TweenAlpha::set_value(float v) {
  Cache();
  engine::Color c;
  // Read first so that red, green and blue survive the write.
  if (!mTarget.Get(c)) return;
  c.a = v;
  mTarget.Set(c);
}

void TweenAlpha::RegisterComponentType() { RegisterKind<TweenAlpha>("Pelkar.UI.TweenAlpha"); }

}  // namespace Pelkar::UI
