// A counted reference to a script table.
//
//   TableRef t = TableRef::FromStack(L, 1);
//   std::vector<std::string> names = t.ToStrings();   // {"a", "b"} for {"a", "b"}
#pragma once

#include <string>
#include <vector>

#include "engine/lua/Reference.h"

namespace engine::lua {

class TableRef : public Reference {
 public:
  TableRef() = default;
  // Refers to the table at idx; any other value gives an empty reference.
  static TableRef FromStack(lua_State* L, int idx);

  // The array part 1..n as texts (numbers converted); other values are skipped.
  std::vector<std::string> ToStrings() const;
  // The array part 1..n as numbers; other values are skipped.
  std::vector<double> ToNumbers() const;
  // Length of the array part (0 when dead).
  size_t size() const;
};

}  // namespace engine::lua
