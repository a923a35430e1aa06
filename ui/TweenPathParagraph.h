// One paragraph of a tween path: a record the path's list holds (its fields come with the
// tween players).
//
//   auto paragraph = std::make_shared<Pelkar::UI::TweenPathParagraph>();
#pragma once

namespace Pelkar::UI {

class TweenPathParagraph {
 public:
  virtual ~TweenPathParagraph() = default;
};

}  // namespace Pelkar::UI
