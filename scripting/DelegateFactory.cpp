// The delegate bridge: script functions as host callbacks of the registered callback types.
#include "scripting/DelegateFactory.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

using engine::lua::FunctionRef;
using engine::lua::TableRef;
using scripting::TypedCallback;

std::map<std::type_index, DelegateFactory::Entry>& Dict() {
  static std::map<std::type_index, DelegateFactory::Entry> dict;
  return dict;
}

// The generated factory of each row: the shared no-op for none, else a callback whose one
// entry calls a new script delegate (with the self table first when flag is set).
template <class Tag>
TypedCallback<Tag> Factory(FunctionRef func, TableRef self, bool with_self) {
  if (!func.alive()) return DelegateFactory::NoOp<Tag>();
  auto delegate =
      std::make_shared<engine::lua::ScriptDelegate>(std::move(func), with_self ? std::move(self) : TableRef{});
  return TypedCallback<Tag>(TypedCallback<Tag>::Base::FromScript(std::move(delegate)));
}

template <class Tag>
void PushAs(lua_State* L, const engine::lua::CallbackBase& callback) {
  engine::lua::Traits<TypedCallback<Tag>>::Push(L, dynamic_cast<const TypedCallback<Tag>&>(callback));
}

template <class F>
void ForEachRow(F&& f) {
  [&]<size_t... I>(std::index_sequence<I...>) {
    (f.template operator()<std::tuple_element_t<I, DelegateRows>>(static_cast<int>(I) + 1), ...);
  }(std::make_index_sequence<std::tuple_size_v<DelegateRows>>{});
}

}  // namespace

void DelegateFactory::Init() { Register(); }

void DelegateFactory::Register() {
  auto& dict = Dict();
  dict.clear();
  ForEachRow([&]<class Tag>(int row) {
    Entry entry;
    entry.row = row;
    entry.type = typeid(Tag);
    dict.insert_or_assign(typeid(Tag), entry);
  });
  ForEachRow([&]<class Tag>(int) { scripting::TypedDelegateTraits<Tag>::factory = &Factory<Tag>; });
  ForEachRow([&]<class Tag>(int) {
    dict.at(typeid(Tag)).check = &engine::lua::Traits<TypedCallback<Tag>>::Check;
  });
  ForEachRow([&]<class Tag>(int) { dict.at(typeid(Tag)).push = &PushAs<Tag>; });
}

const DelegateFactory::Entry* DelegateFactory::Find(std::type_index type) {
  auto it = Dict().find(type);
  return it == Dict().end() ? nullptr : &it->second;
}

std::vector<std::type_index> DelegateFactory::Types() {
  std::vector<std::pair<int, std::type_index>> rows;
  for (const auto& [type, entry] : Dict()) rows.emplace_back(entry.row, type);
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::type_index> out;
  for (const auto& row : rows) out.push_back(row.second);
  return out;
}
