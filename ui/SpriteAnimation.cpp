#include "ui/SpriteAnimation.h"

#include <cstdlib>

#include "delivery/GameSprite.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

std::string SpriteAnimation::ImageName(const std::string& pattern, int id) {
  const std::string number = std::to_string(id);
  std::string out;
  size_t from = 0;
  for (size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", from)) {
    out.append(pattern, from, at - from).append(number);
    from = at + 3;
  }
  return out.append(pattern, from, std::string::npos);
}

void SpriteAnimation::Play(const std::string& pattern, int from, int to, int max, bool useShortest, int style,
                           float newScale, float interval) {
  if (max <= 0) {
    engine::Log::Error("Invalid maxImageId " + std::to_string(max), this);
    return;
  }
  if (from < 1 || from > max) {
    engine::Log::Error("Invalid fromImageId " + std::to_string(from), this);
    return;
  }
  if (to < 1 || to > max) {
    engine::Log::Error("Invalid toImageId " + std::to_string(to), this);
    return;
  }
  imageNamePattern = pattern;
  fromImageId = from;
  toImageId = to;
  maxImageId = max;
  playStyle = style;
  curImageId = from;
  scale = newScale;
  repeatInterval = interval;
  set_enabled(true);
  if (!useShortest) {
    increment = from < to ? 1 : -1;
  } else {
    // The shorter way round the cycle of ids; a tie goes forward.
    const int d = std::abs(to - from);
    increment = from <= to ? (2 * d <= max ? 1 : -1) : (2 * d >= max ? 1 : -1);
  }
}

void SpriteAnimation::Start() {
  image = GetComponent<engine::Image>();
  rectTransform = GetComponent<engine::RectTransform>();
}

void SpriteAnimation::Update() {
  const float now = engine::Time::time();
  if (now < nextUpdateTime || maxImageId <= 0) return;
  nextUpdateTime = now + repeatInterval;
  // Ids run 1..max and wrap.
  int next = ((curImageId + increment) % maxImageId + maxImageId) % maxImageId;
  if (next == 0) next = maxImageId;
  bool ended = false;
  switch (playStyle) {
    case SPRITE_ANIM_ONCE:
      curImageId = next;
      ended = next == toImageId;
      break;
    case SPRITE_ANIM_LOOP: curImageId = next == toImageId ? fromImageId : next; break;
    case SPRITE_ANIM_PINGPONG:
      curImageId = next;
      if (next == toImageId) {
        std::swap(fromImageId, toImageId);
        increment = -increment;
      }
      break;
    default: ended = true; break;
  }
  engine::Handle<SpriteAnimation> self(this);
  GameSprite::SetImageComponent(
      gameObject(), ImageName(imageNamePattern, next),
      [self](engine::GameObject* go) {
        SpriteAnimation* anim = self.get();
        if (go == nullptr || anim == nullptr) return;
        engine::Image* img = anim->image.get();
        engine::RectTransform* rect = anim->rectTransform.get();
        if (img == nullptr || rect == nullptr || img->sprite() == nullptr) return;
        const engine::Rect r = img->sprite()->rect();
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, r.width * anim->scale);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, r.height * anim->scale);
      },
      false);
  if (ended) set_enabled(false);
}

void SpriteAnimation::RegisterComponentType() {
  engine::ComponentType::Register<SpriteAnimation>("SpriteAnimation")
      .Field("imageNamePattern", &SpriteAnimation::imageNamePattern)
      .Field("fromImageId", &SpriteAnimation::fromImageId)
      .Field("toImageId", &SpriteAnimation::toImageId)
      .Field("maxImageId", &SpriteAnimation::maxImageId)
      .Field("increment", &SpriteAnimation::increment)
      .Field("playStyle", &SpriteAnimation::playStyle)
      .Field("curImageId", &SpriteAnimation::curImageId)
      .Field("scale", &SpriteAnimation::scale)
      .Field("repeatInterval", &SpriteAnimation::repeatInterval)
      .Field("nextUpdateTime", &SpriteAnimation::nextUpdateTime);
}
