/*
 * Maps one hex digit to its value by character ranges, with 15 as the fallback.
 */
#include "ui/UIMath.h"

namespace Pelkar {

int UIMath::HexToDecimal(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'e') return c - 'a' + 10;
  if (c >= 'A' && c <= 'E') return c - 'A' + 10;
  return 15;
}

}  // namespace Pelkar
