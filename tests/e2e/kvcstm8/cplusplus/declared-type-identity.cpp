// The type decltype gives a name declared as a reference is the type its declaration wrote;
// a parenthesized name is an lvalue, so a reference to its object. host g++ -std=c++11
// accepts the file (every check is 1).
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++0x %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// CHECK: Errors: none

template <typename T, typename U> struct same { enum { v = -1 }; };
template <typename T> struct same<T, T> { enum { v = 1 }; };
#define CAT2(a, b) a##b
#define CAT(a, b) CAT2(a, b)
#define SAME(a, b) typedef char CAT(deduced_, __LINE__)[same<a, b>::v]

int&& bound = 3;
SAME(decltype(bound), int&&);
SAME(decltype((bound)), int&);
auto&& deduced = 3;
SAME(decltype(deduced), int&&);
int object;
auto&& named = object;
SAME(decltype(named), int&);
const int& to_const = 4;
SAME(decltype(to_const), const int&);
const volatile int&& to_cv = 5;
SAME(decltype(to_cv), const volatile int&&);
SAME(decltype((to_cv)), const volatile int&);

struct holder {
  int&& member;
};
holder h = {6};
SAME(decltype(h.member), int&&);

void parameters(int&& p, const long& q) {
  SAME(decltype(p), int&&);
  SAME(decltype(q), const long&);
  SAME(decltype((p)), int&);
  int&& local = static_cast<int&&>(p);
  SAME(decltype(local), int&&);
}
