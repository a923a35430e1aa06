// A list of shared records that the scripts see as one host object (the class library's
// generic list closed over one element type), not as a table copied each way.
//
//   auto legs = std::make_shared<ClosedList<Pelkar::UI::TweenPathParagraph>>();
//   legs->push_back(std::make_shared<Pelkar::UI::TweenPathParagraph>());
#pragma once

#include <memory>
#include <vector>

template <class T>
class ClosedList : public std::vector<std::shared_ptr<T>> {
 public:
  using std::vector<std::shared_ptr<T>>::vector;
};
