/* The "struct" Lua module: packs Lua values into and out of C-struct-like byte strings. */

/*
** Script use:
**   local s = struct.pack("<i2Bc0", -2, 3, "abc")  --> "\254\255\3abc"
**   struct.unpack("<i2Bc0", s)                     --> -2  "abc"  7
**   struct.size("!<bd")                             --> 16
**
** Format letters: b/B char, h/H short, l/L long, T size_t, i/In and I/In
** an int of n bytes (default sizeof(int), at most 8), f float, d double,
** s zero-terminated string, cn exactly n chars (c0: the string's own length
** when packing, the previous unpacked number when unpacking), x a zero
** padding byte, ' ' ignored. Marks: '<' little, '>' big and '=' native
** endian; "!n" aligns each item to min(its size, n), "!" to the native
** maximum alignment. Sizes are those of the host C types (x86-64: short 2,
** long 8, size_t 8, int 4).
**
** Precision: Lua numbers are doubles, so integers round-trip exactly only
** within +-2^53. An 8-byte value beyond that unpacks to the nearest double.
** Packing converts the number to an integer by truncation toward zero and
** keeps its low bytes in two's complement (so pack("B", 256) gives "\0",
** as the classic module does); only numbers outside [-2^63, 2^64) and NaN
** are refused, since no 64-bit integer holds them.
*/

#include <limits.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "lauxlib.h"
#include "lua.h"

/* The open functions, shared with C++ callers. */
#include "luamods/LuaMods.h"

/* -- Format state --------------------------------------------------------- */

/* Integers are assembled in 64 bits, hence the size limit. */
#define kMaxIntSize 8

typedef struct FormatState {
  int little;        /* nonzero: least significant byte first */
  size_t max_align;  /* 1 means no alignment */
} FormatState;

/* The native maximum alignment: that of a double inside a struct, at least
** that of an int, as a C compiler lays out its structs. */
struct AlignProbe {
  char c;
  double d;
};

static size_t native_max_align(void) {
  size_t padding = offsetof(struct AlignProbe, d);
  return padding > sizeof(int) ? padding : sizeof(int);
}

static int native_little(void) {
  const uint16_t probe = 1;
  unsigned char first;
  memcpy(&first, &probe, 1);
  return first == 1;
}

static void init_state(FormatState* st) {
  st->little = native_little();
  st->max_align = 1;
}

static int is_power_of_2(size_t x) { return x > 0 && (x & (x - 1)) == 0; }

/* Reads an optional decimal count at *fmt; returns fallback when absent. */
static size_t read_count(lua_State* L, const char** fmt, const char* end, size_t fallback) {
  size_t value = 0;
  if (*fmt >= end || **fmt < '0' || **fmt > '9') return fallback;
  do {
    int digit = *(*fmt)++ - '0';
    if (value > ((size_t)INT_MAX - (size_t)digit) / 10) luaL_error(L, "integral size overflow");
    value = value * 10 + (size_t)digit;
  } while (*fmt < end && **fmt >= '0' && **fmt <= '9');
  return value;
}

/* Parses the option opt (already taken from the format) and what follows it.
** Returns 1 with *size set for an item that takes space or a value; returns 0
** after applying a mark or a space. Raises the module's errors otherwise. */
static int read_option(lua_State* L, int opt, const char** fmt, const char* end,
                       FormatState* st, size_t* size) {
  switch (opt) {
    case 'b': case 'B': *size = sizeof(char); return 1;
    case 'h': case 'H': *size = sizeof(short); return 1;
    case 'l': case 'L': *size = sizeof(long); return 1;
    case 'T': *size = sizeof(size_t); return 1;
    case 'f': *size = sizeof(float); return 1;
    case 'd': *size = sizeof(double); return 1;
    case 'x': *size = 1; return 1;
    case 's': *size = 0; return 1;
    case 'c': *size = read_count(L, fmt, end, 1); return 1;
    case 'i': case 'I': {
      size_t n = read_count(L, fmt, end, sizeof(int));
      if (n > kMaxIntSize)
        luaL_error(L, "integral size %d is larger than limit of %d", (int)n, kMaxIntSize);
      if (n == 0) luaL_error(L, "integral size 0 is not allowed");
      *size = n;
      return 1;
    }
    case ' ': return 0;
    case '<': st->little = 1; return 0;
    case '>': st->little = 0; return 0;
    case '=': st->little = native_little(); return 0;
    case '!': {
      size_t a = read_count(L, fmt, end, native_max_align());
      if (!is_power_of_2(a)) luaL_error(L, "alignment %d is not a power of 2", (int)a);
      st->max_align = a;
      return 0;
    }
    default:
      return luaL_argerror(L, 1, lua_pushfstring(L, "invalid format option '%c'", opt));
  }
}

/* Padding bytes before an item of the given size at offset pos. Strings and
** char sequences are byte arrays and never aligned. */
static size_t padding_before(lua_State* L, size_t pos, const FormatState* st, int opt,
                             size_t size) {
  size_t align = size;
  if (size == 0 || opt == 'c' || opt == 's') return 0;
  if (align > st->max_align) align = st->max_align;
  if (!is_power_of_2(align)) luaL_error(L, "alignment %d is not a power of 2", (int)align);
  return (align - (pos & (align - 1))) & (align - 1);
}

/* Puts the bytes of a native value into the format's byte order, in place. */
static void to_order(char* bytes, size_t size, int little) {
  if (little != native_little()) {
    size_t i;
    for (i = 0; i < size / 2; i++) {
      char t = bytes[i];
      bytes[i] = bytes[size - 1 - i];
      bytes[size - 1 - i] = t;
    }
  }
}

/* -- Packing -------------------------------------------------------------- */

/* The luaL_Buffer lives on the stack above the arguments, so a missing
** argument must be caught before luaL_check* looks at a buffer slot. */
static void need_arg(lua_State* L, int arg, int top, const char* type_name) {
  if (arg > top) {
    luaL_argerror(L, arg, lua_pushfstring(L, "%s expected, got no value", type_name));
  }
}

static void put_integer(lua_State* L, luaL_Buffer* b, int arg, int little, size_t size) {
  lua_Number n = luaL_checknumber(L, arg);
  uint64_t value;
  char bytes[kMaxIntSize];
  size_t i;
  /* Also refuses NaN. 2^64 and -2^63 are exact doubles. */
  if (!(n >= -9223372036854775808.0 && n < 18446744073709551616.0))
    luaL_argerror(L, arg, "integer out of range");
  value = n < 0 ? (uint64_t)(int64_t)n : (uint64_t)n;
  for (i = 0; i < size; i++) {
    bytes[little ? i : size - 1 - i] = (char)(value & 0xff);
    value >>= 8;
  }
  luaL_addlstring(b, bytes, size);
}

static int struct_pack(lua_State* L) {
  size_t fmt_len;
  const char* fmt = luaL_checklstring(L, 1, &fmt_len);
  const char* end = fmt + fmt_len;
  const int top = lua_gettop(L);
  int arg = 2;
  size_t total = 0;
  FormatState st;
  luaL_Buffer b;
  init_state(&st);
  luaL_buffinit(L, &b);
  while (fmt < end) {
    int opt = (unsigned char)*fmt++;
    size_t size = 0;  // read_option sets it or raises
    size_t pad;
    if (!read_option(L, opt, &fmt, end, &st, &size)) continue;
    pad = padding_before(L, total, &st, opt, size);
    total += pad;
    while (pad-- > 0) luaL_addchar(&b, '\0');
    switch (opt) {
      case 'b': case 'B': case 'h': case 'H': case 'l': case 'L':
      case 'T': case 'i': case 'I':
        need_arg(L, arg, top, "number");
        put_integer(L, &b, arg++, st.little, size);
        break;
      case 'x':
        luaL_addchar(&b, '\0');
        break;
      case 'f': {
        float f;
        need_arg(L, arg, top, "number");
        f = (float)luaL_checknumber(L, arg++);
        to_order((char*)&f, sizeof f, st.little);
        luaL_addlstring(&b, (const char*)&f, sizeof f);
        break;
      }
      case 'd': {
        double d;
        need_arg(L, arg, top, "number");
        d = (double)luaL_checknumber(L, arg++);
        to_order((char*)&d, sizeof d, st.little);
        luaL_addlstring(&b, (const char*)&d, sizeof d);
        break;
      }
      case 'c': {
        size_t len;
        const char* s;
        need_arg(L, arg, top, "string");
        s = luaL_checklstring(L, arg, &len);
        if (size == 0) size = len;
        luaL_argcheck(L, len >= size, arg, "string too short");
        luaL_addlstring(&b, s, size);
        arg++;
        break;
      }
      case 's': {
        size_t len;
        const char* s;
        need_arg(L, arg, top, "string");
        s = luaL_checklstring(L, arg++, &len);
        luaL_addlstring(&b, s, len);
        luaL_addchar(&b, '\0');
        size = len + 1;
        break;
      }
    }
    total += size;
  }
  luaL_pushresult(&b);
  return 1;
}

/* -- Unpacking ------------------------------------------------------------ */

static lua_Number get_integer(const char* p, int little, int is_signed, size_t size) {
  uint64_t value = 0;
  size_t i;
  for (i = 0; i < size; i++) {
    unsigned char byte = (unsigned char)p[little ? size - 1 - i : i];
    value = (value << 8) | byte;
  }
  if (!is_signed) return (lua_Number)value;
  if (size < 8) {
    const uint64_t sign = (uint64_t)1 << (size * 8 - 1);
    value = (value ^ sign) - sign;  /* sign-extends in two's complement */
  }
  return (lua_Number)(int64_t)value;
}

/* Raises unless size bytes are left at pos. */
static void need_data(lua_State* L, size_t pos, size_t size, size_t len) {
  luaL_argcheck(L, pos <= len && size <= len - pos, 2, "data string too short");
}

static int struct_unpack(lua_State* L) {
  size_t fmt_len;
  const char* fmt = luaL_checklstring(L, 1, &fmt_len);
  const char* end = fmt + fmt_len;
  size_t len;
  const char* data = luaL_checklstring(L, 2, &len);
  lua_Integer start = luaL_optinteger(L, 3, 1);
  size_t pos;
  int n = 0;
  FormatState st;
  luaL_argcheck(L, start >= 1, 3, "offset must be 1 or greater");
  pos = (size_t)(start - 1);
  init_state(&st);
  while (fmt < end) {
    int opt = (unsigned char)*fmt++;
    size_t size = 0;  // read_option sets it or raises
    if (!read_option(L, opt, &fmt, end, &st, &size)) continue;
    pos += padding_before(L, pos, &st, opt, size);
    need_data(L, pos, size, len);
    luaL_checkstack(L, 2, "too many results");  /* the item and the position */
    switch (opt) {
      case 'b': case 'B': case 'h': case 'H': case 'l': case 'L':
      case 'T': case 'i': case 'I':
        lua_pushnumber(L, get_integer(data + pos, st.little, opt >= 'a', size));
        n++;
        break;
      case 'x':
        break;
      case 'f': {
        float f;
        memcpy(&f, data + pos, sizeof f);
        to_order((char*)&f, sizeof f, st.little);
        lua_pushnumber(L, (lua_Number)f);
        n++;
        break;
      }
      case 'd': {
        double d;
        memcpy(&d, data + pos, sizeof d);
        to_order((char*)&d, sizeof d, st.little);
        lua_pushnumber(L, (lua_Number)d);
        n++;
        break;
      }
      case 'c':
        if (size == 0) {
          lua_Number prev;
          if (n == 0 || lua_type(L, -1) != LUA_TNUMBER)
            luaL_error(L, "format 'c0' needs a previous size");
          prev = lua_tonumber(L, -1);
          /* Also refuses NaN and a negative length. */
          luaL_argcheck(L, prev >= 0 && prev <= (lua_Number)(len - pos), 2,
                        "data string too short");
          size = (size_t)prev;
          lua_pop(L, 1);
          n--;
        }
        lua_pushlstring(L, data + pos, size);
        n++;
        break;
      case 's': {
        const char* zero = (const char*)memchr(data + pos, '\0', len - pos);
        if (zero == NULL) luaL_error(L, "unfinished string in data");
        size = (size_t)(zero - (data + pos));
        lua_pushlstring(L, data + pos, size);
        size++;
        n++;
        break;
      }
    }
    pos += size;
  }
  lua_pushinteger(L, (lua_Integer)(pos + 1));
  return n + 1;
}

/* -- Size ----------------------------------------------------------------- */

static int struct_size(lua_State* L) {
  size_t fmt_len;
  const char* fmt = luaL_checklstring(L, 1, &fmt_len);
  const char* end = fmt + fmt_len;
  size_t pos = 0;
  FormatState st;
  init_state(&st);
  while (fmt < end) {
    int opt = (unsigned char)*fmt++;
    size_t size = 0;  // read_option sets it or raises
    if (!read_option(L, opt, &fmt, end, &st, &size)) continue;
    if (opt == 's') luaL_argerror(L, 1, "option 's' has no fixed size");
    if (opt == 'c' && size == 0) luaL_argerror(L, 1, "option 'c0' has no fixed size");
    pos += padding_before(L, pos, &st, opt, size);
    pos += size;
  }
  lua_pushinteger(L, (lua_Integer)pos);
  return 1;
}

/* -- Registration --------------------------------------------------------- */

static const luaL_Reg kStructFuncs[] = {
  {"pack", struct_pack},
  {"unpack", struct_unpack},
  {"size", struct_size},
  {NULL, NULL},
};

/* Registers the global table "struct" (also in package.loaded) and leaves it
** on the stack. */
int luaopen_struct(lua_State* L) {
  luaL_register(L, "struct", kStructFuncs);
  return 1;
}
