// Small arithmetic of the UI's text parsing.
//
//   Pelkar::UIMath::HexToDecimal('a');   // 10
//   Pelkar::UIMath::HexToDecimal('F');   // 15, as is every non-hex character ('G', ' ')
#pragma once

namespace Pelkar {

class UIMath {
 public:
  // "0".."9" give 0..9, "a".."e" and "A".."E" 10..14; everything else, F and f among it, 15.
  static int HexToDecimal(char c);
};

}  // namespace Pelkar
