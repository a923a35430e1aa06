/*
 * Reads and writes whole colours on a target looked up once, on first use.
 */
#include "ui/TweenColor.h"

namespace Pelkar::UI {

void TweenColor::Cache() {
  if (mCached) return;
  mCached = true;
  mTarget.Find(gameObject(), true);
}

engine::Color TweenColor::value() {
  Cache();
  // Preset because Get's result is ignored: with no target this is returned.
  engine::Color c = engine::Color::black;
  mTarget.Get(c);
  return c;
}

void TweenColor::set_value(engine::Color v) {
  Cache();
  mTarget.Set(v);
}

void TweenColor::RegisterComponentType() { RegisterKind<TweenColor>("Pelkar.UI.TweenColor"); }

}  // namespace Pelkar::UI
