// The scripts' class of a closed list of shared records (the class library's generic list
// over one element type): 0-based, the standard operations, callbacks from the delegate
// bridge's Predicate/Action/Comparison rows of that element type.
//
//   RegisterClosedList<Pelkar::UI::TweenPathParagraph>(generic, "List_Pelkar_UI_TweenPathParagraph");
//   lua: local legs = System.Collections.Generic.List_Pelkar_UI_TweenPathParagraph.New()
//        legs:Add(Pelkar.UI.TweenPathParagraph.New()); legs:get_Item(0).duration = 1
//
// An index outside the list is a script error. Sort is stable and sorts a copy, so a
// comparison that fails leaves the list as it was.
#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/Lua.h"
#include "engine/lua/ScriptSort.h"
#include "scripting/SystemDelegates.h"
#include "scripting/TypedCallback.h"
#include "ui/ClosedList.h"

namespace closed_list {

// Implements the list operations that scripts call, as static functions taking the list first, and
// binds them by name in RegisterClosedList. Entries are shared pointers, so a copy of a list has
// its own order and length but refers to the same records, and two entries are equal only if they
// point to the same record. Functions given an index check it before touching an element and
// report a bad one by throwing. The predicate and action functions walk a copy because the
// callback may change the list, while Sort and RemoveAll build their result aside and assign it
// last.
template <class T>
struct Ops {
  using Item = std::shared_ptr<T>;
  using List = ClosedList<T>;
  using Predicate = scripting::TypedCallback<System::Predicate<Item>>;
  using Action = scripting::TypedCallback<System::Action1<Item>>;
  using Comparison = scripting::TypedCallback<System::Comparison<Item>>;

  static void CheckIndex(const List& l, int index) {
    // The sign is tested before the cast, as a negative int would turn into a huge size_t. With
    // three items, 0 to 2 pass and 3 throws.
    if (index < 0 || static_cast<size_t>(index) >= l.size())
      throw std::out_of_range("index out of range: " + std::to_string(index));
  }
  static void CheckRange(const List& l, int index, int count) {
    // The sum is taken in size_t, so two large ints cannot overflow. An empty range at the end is
    // allowed: with three items (3, 0) passes and (2, 2) throws.
    if (index < 0 || count < 0 || static_cast<size_t>(index) + static_cast<size_t>(count) > l.size())
      throw std::out_of_range("range out of the list: " + std::to_string(index) + ", " + std::to_string(count));
  }
  // Does no check of its own. An index equal to the size gives end(), which Insert and the range
  // functions rely on.
  static auto At(List& l, int index) { return l.begin() + index; }

  // Hands out the shared record itself, so a field set through the result changes the record in
  // the list.
  static Item GetItem(List& l, int index) {
    CheckIndex(l, index);
    return l[static_cast<size_t>(index)];
  }
  static void SetItem(List& l, int index, Item item) {
    CheckIndex(l, index);
    l[static_cast<size_t>(index)] = std::move(item);
  }
  static void Add(List& l, Item item) { l.push_back(std::move(item)); }
  static void AddRange(List& l, List* other) {
    if (other == nullptr) throw std::invalid_argument("collection is nil");
    // The argument may be this very list, and inserting a container's own range into itself is not
    // allowed. With the copy, [a, b] added to itself gives [a, b, a, b].
    const List copy = *other;
    l.insert(l.end(), copy.begin(), copy.end());
  }
  static void Insert(List& l, int index, Item item) {
    // Unlike CheckIndex this accepts index == size, which appends.
    if (index < 0 || static_cast<size_t>(index) > l.size())
      throw std::out_of_range("index out of range: " + std::to_string(index));
    l.insert(At(l, index), std::move(item));
  }
  static void InsertRange(List& l, int index, List* other) {
    if (other == nullptr) throw std::invalid_argument("collection is nil");
    if (index < 0 || static_cast<size_t>(index) > l.size())
      throw std::out_of_range("index out of range: " + std::to_string(index));
    // Copied for the same reason as in AddRange: [a, b, c] inserted into itself at 1 gives [a, a,
    // b, c, b, c].
    const List copy = *other;
    l.insert(At(l, index), copy.begin(), copy.end());
  }
  // Compares pointers, so a different record with equal fields is not found, and a null item finds
  // an empty entry. The caller must have checked the range. The result counts from the start of
  // the list, not from the start of the range.
  static int IndexOfFrom(const List& l, const Item& item, int from, int count) {
    for (int i = from; i < from + count; ++i)
      if (l[static_cast<size_t>(i)] == item) return i;
    return -1;
  }
  static int IndexOf1(List& l, Item item) { return IndexOfFrom(l, item, 0, static_cast<int>(l.size())); }
  static int IndexOf2(List& l, Item item, int index) {
    // A count of 0 checks just the start, so index == size is accepted and the search returns -1.
    CheckRange(l, index, 0);
    return IndexOfFrom(l, item, index, static_cast<int>(l.size()) - index);
  }
  static int IndexOf3(List& l, Item item, int index, int count) {
    CheckRange(l, index, count);
    return IndexOfFrom(l, item, index, count);
  }
  static int LastIndexOf(List& l, Item item) {
    // Walks backwards, so the last of several equal entries is found. An empty list starts at -1
    // and skips the loop.
    for (int i = static_cast<int>(l.size()) - 1; i >= 0; --i)
      if (l[static_cast<size_t>(i)] == item) return i;
    return -1;
  }
  static bool Contains(List& l, Item item) { return IndexOf1(l, std::move(item)) >= 0; }
  // Takes out the first match only; further entries for the same record stay.
  static bool Remove(List& l, Item item) {
    const int i = IndexOf1(l, item);
    if (i < 0) return false;
    l.erase(At(l, i));
    return true;
  }
  static void RemoveAt(List& l, int index) {
    CheckIndex(l, index);
    l.erase(At(l, index));
  }
  static void RemoveRange(List& l, int index, int count) {
    CheckRange(l, index, count);
    l.erase(At(l, index), At(l, index + count));
  }
  // Tests every item first, so a failing predicate removes nothing.
  static int RemoveAll(List& l, Predicate match) {
    // One flag per item, in step with the copy below. The list itself is not written until all
    // verdicts are in.
    std::vector<char> drop(l.size());
    const List items = l;
    for (size_t i = 0; i < items.size(); ++i) drop[i] = match(items[i]) ? 1 : 0;
    List kept;
    for (size_t i = 0; i < items.size(); ++i)
      if (!drop[i]) kept.push_back(items[i]);
    const int removed = static_cast<int>(items.size() - kept.size());
    // The new contents come from the copy, so whatever the predicate did to the list meanwhile is
    // replaced.
    l = std::move(kept);
    return removed;
  }
  static void Clear(List& l) { l.clear(); }
  static int Count(List& l) { return static_cast<int>(l.size()); }
  static int Capacity(List& l) { return static_cast<int>(l.capacity()); }
  static void SetCapacity(List& l, int capacity) {
    // Also refuses negative values, which the cast below would turn into huge ones. A value
    // between the count and the present capacity passes, but reserve does not shrink.
    if (capacity < static_cast<int>(l.size())) throw std::out_of_range("capacity below the count");
    l.reserve(static_cast<size_t>(capacity));
  }
  static void TrimExcess(List& l) { l.shrink_to_fit(); }

  // The searches run over a copy: a callback may change the list.
  static int FindIndexIn(List& l, int from, int count, const Predicate& match) {
    // The range was checked against the list, so the copy has to be taken before the first
    // callback runs.
    const List items = l;
    for (int i = from; i < from + count; ++i)
      if (match(items[static_cast<size_t>(i)])) return i;
    return -1;
  }
  static int FindIndex1(List& l, Predicate match) { return FindIndexIn(l, 0, static_cast<int>(l.size()), match); }
  static int FindIndex2(List& l, int index, Predicate match) {
    CheckRange(l, index, 0);
    return FindIndexIn(l, index, static_cast<int>(l.size()) - index, match);
  }
  static int FindIndex3(List& l, int index, int count, Predicate match) {
    CheckRange(l, index, count);
    return FindIndexIn(l, index, count, match);
  }
  static int FindLastIndex(List& l, Predicate match) {
    const List items = l;
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i)
      if (match(items[static_cast<size_t>(i)])) return i;
    return -1;
  }
  // Returns null when nothing matches, which looks the same as a match on an empty entry;
  // FindIndex tells them apart.
  static Item Find(List& l, Predicate match) {
    const List items = l;
    for (const Item& item : items)
      if (match(item)) return item;
    return nullptr;
  }
  static Item FindLast(List& l, Predicate match) {
    const int i = FindLastIndex(l, std::move(match));
    return i < 0 ? nullptr : l[static_cast<size_t>(i)];
  }
  // The result is a new list that shares its records with this one.
  static std::shared_ptr<List> FindAll(List& l, Predicate match) {
    auto out = std::make_shared<List>();
    const List items = l;
    for (const Item& item : items)
      if (match(item)) out->push_back(item);
    return out;
  }
  static bool Exists(List& l, Predicate match) { return FindIndex1(l, std::move(match)) >= 0; }
  // True for an empty list, where Exists is false.
  static bool TrueForAll(List& l, Predicate match) {
    const List items = l;
    for (const Item& item : items)
      if (!match(item)) return false;
    return true;
  }
  static void ForEach(List& l, Action action) {
    // Items added by the action are not visited, and items it removes still are.
    const List items = l;
    for (const Item& item : items) action(item);
  }
  static std::shared_ptr<List> GetRange(List& l, int index, int count) {
    // Must pass before the iterators are formed, as At does not check.
    CheckRange(l, index, count);
    auto out = std::make_shared<List>();
    out->assign(At(l, index), At(l, index + count));
    return out;
  }
  static void Reverse0(List& l) { std::reverse(l.begin(), l.end()); }
  static void Reverse2(List& l, int index, int count) {
    // For [a, b, c, d] the range (1, 2) gives [a, c, b, d].
    CheckRange(l, index, count);
    std::reverse(At(l, index), At(l, index + count));
  }
  static void Sort(List& l, Comparison compare) {
    List sorted = l;
    // A lone script function gets each record pushed once for the sort.
    if (const engine::lua::ScriptDelegate* script = compare.lone_script();
        script != nullptr && engine::lua::StableSortByScript(sorted, *script)) {
      l = std::move(sorted);
      return;
    }
    // Used when there is no lone script function or the script sort returned false. The three-way
    // result becomes a strict order here: 0 means neither comes first, so such items keep their
    // order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Item& a, const Item& b) { return compare(a, b) < 0; });
    l = std::move(sorted);
  }
  // A script table 1..n of the records.
  static std::vector<Item> ToArray(List& l) { return {l.begin(), l.end()}; }
  // The list must already be sorted by the same comparison. Among several equal items, whichever
  // the halving meets first is returned.
  static int BinarySearch(List& l, Item item, Comparison compare) {
    int lo = 0;
    int hi = static_cast<int>(l.size()) - 1;
    while (lo <= hi) {
      // Written this way so that the sum cannot overflow.
      const int mid = lo + (hi - lo) / 2;
      // The list's item is the first argument, so a negative result means the target lies to the
      // right.
      const int c = compare(l[static_cast<size_t>(mid)], item);
      if (c == 0) return mid;
      if (c < 0) lo = mid + 1;
      else hi = mid - 1;
    }
    // No match: the complement of the insertion point, negative even for 0. Looking for 25 in 10,
    // 20, 30 ends with lo = 2 and returns -3; ~(-3) is 2 again. An empty list gives -1.
    return ~lo;
  }
};

}  // namespace closed_list

// Registers the list class of ClosedList<T> under `name` in the module.
template <class T>
void RegisterClosedList(const engine::lua::ModuleBuilder& module, std::string_view name) {
  using O = closed_list::Ops<T>;
  using engine::lua::Overload;
  engine::lua::ModuleBuilder m = module;
  // Count gets a getter only, so scripts can read but not set it. Capacity has both, and its
  // setter may throw.
  m.Class<typename O::List>(name)
      .New()
      .Func("get_Item", &O::GetItem)
      .Func("set_Item", &O::SetItem)
      .Func("Add", &O::Add)
      .Func("AddRange", &O::AddRange)
      .Func("BinarySearch", &O::BinarySearch)
      .Func("Clear", &O::Clear)
      .Func("Contains", &O::Contains)
      .Func("Exists", &O::Exists)
      .Func("Find", &O::Find)
      .Func("FindAll", &O::FindAll)
      .Func("FindIndex", Overload(&O::FindIndex1, &O::FindIndex2, &O::FindIndex3))
      .Func("FindLast", &O::FindLast)
      .Func("FindLastIndex", &O::FindLastIndex)
      .Func("ForEach", &O::ForEach)
      .Func("GetRange", &O::GetRange)
      .Func("IndexOf", Overload(&O::IndexOf1, &O::IndexOf2, &O::IndexOf3))
      .Func("Insert", &O::Insert)
      .Func("InsertRange", &O::InsertRange)
      .Func("LastIndexOf", &O::LastIndexOf)
      .Func("Remove", &O::Remove)
      .Func("RemoveAll", &O::RemoveAll)
      .Func("RemoveAt", &O::RemoveAt)
      .Func("RemoveRange", &O::RemoveRange)
      .Func("Reverse", Overload(&O::Reverse0, &O::Reverse2))
      .Func("Sort", &O::Sort)
      .Func("ToArray", &O::ToArray)
      .Func("TrimExcess", &O::TrimExcess)
      .Func("TrueForAll", &O::TrueForAll)
      .Var("Count", &O::Count)
      .Var("Capacity", &O::Capacity, &O::SetCapacity)
      .End();
}
