// Known fault: the type of a declared rvalue reference, taken with decltype, is not the type
// the same type-id names, so a partial specialization for two equal types is not chosen.
// host g++ -std=c++11 accepts the file (every check is 1). Once the types match, this test
// passes unexpectedly: make it an ordinary test then.
// XFAIL: *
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
auto&& deduced = 3;
SAME(decltype(deduced), int&&);
