// A return type written after a function's parameters, with --c++0x: it takes the place of
// "auto" and may name the parameters (checked by a type identity, as g++ -std=c++11 gives it);
// a pointer declarator around the routine takes the routine, not its result. Refused: a
// declaration without "auto" (1823), one inside a parenthesized declarator (1824), "auto"
// with a qualifier or a pointer operator (1825), an "auto" function without one (1826); a
// type that does not exist is 020 and the declaration is dropped. In a block, a statement
// that starts as a function-style cast reads as a declaration through its "->" type.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++0x %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

template <typename T, typename U> struct same { enum { v = -1 }; };
template <typename T> struct same<T, T> { enum { v = 1 }; };
#define CAT2(a, b) a##b
#define CAT(a, b) CAT2(a, b)
#define SAME(a, b) typedef char CAT(same_, __LINE__)[same<a, b>::v]

auto sum(char a, char b) -> decltype(a + b);           SAME(decltype(sum(1, 2)), int);
auto wide(int a, long b) -> decltype(a + b);           SAME(decltype(wide(1, 2)), long);
auto chooser(int) -> int (*)(char);                    SAME(decltype(chooser(0)), int (*)(char));
auto (*pointer)(int) -> long;                          SAME(decltype(pointer), long (*)(int));
auto at(int* p, int i) -> decltype(p[i]);               SAME(decltype(at(0, 0)), int&);
auto first() -> int, second() -> long;                 SAME(decltype(second()), long);
struct S { auto get() const -> short; };               SAME(decltype(S().get()), short);
template <class T> auto widen(T t) -> long;            SAME(decltype(widen('a')), long);

int plain() -> int;
// CHECK: trailing-return-types.cpp",[[@LINE-1]]  Error[Pe1823]: a trailing return type requires the "auto" type specifier
auto (nested() -> int);
// CHECK: trailing-return-types.cpp",[[@LINE-1]]  Error[Pe1824]: a trailing return type cannot appear in a nested declarator
auto const qualified() -> int;
// CHECK: trailing-return-types.cpp",[[@LINE-1]]  Error[Pe1825]: a function declarator with a trailing return type must be preceded by a simple "auto" type specifier
auto* wrapped() -> int;
// CHECK: trailing-return-types.cpp",[[@LINE-1]]  Error[Pe1825]: a function declarator with a trailing return type must be preceded by a simple "auto" type specifier
auto missing();
// CHECK: trailing-return-types.cpp",[[@LINE-1]]  Error[Pe1826]: "auto" function requires a trailing return type
auto unknown() -> no_such_type;
// CHECK: trailing-return-types.cpp",[[@LINE-1]]  Error[Pe020]: identifier "no_such_type" is undefined

void block() {
  typedef int T;
  auto (*local)(int) -> long = 0;                      SAME(decltype(local), long (*)(int));
  T (h)(int) -> int;
  // CHECK: trailing-return-types.cpp",[[@LINE-1]]  Error[Pe1823]: a trailing return type requires the "auto" type specifier
}
