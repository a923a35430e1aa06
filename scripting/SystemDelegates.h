// The class library's callback types that scripts can make, as tags naming their signature.
//
//   System::Predicate<int>::Signature              // bool(int)
//   scripting::TypedCallback<System::Comparison<int>> by_value = [](int a, int b) { return a - b; };
#pragma once

namespace System {

// An action without arguments.
struct Action {
  using Signature = void();
};

// An action taking one argument.
template <class T>
struct Action1 {
  using Signature = void(T);
};

// A test of one value.
template <class T>
struct Predicate {
  using Signature = bool(T);
};

// An ordering of two values: negative, 0 or positive.
template <class T>
struct Comparison {
  using Signature = int(T, T);
};

// A function without arguments.
template <class R>
struct Func0 {
  using Signature = R();
};

// A function of one argument.
template <class T, class R>
struct Func1 {
  using Signature = R(T);
};

}  // namespace System
