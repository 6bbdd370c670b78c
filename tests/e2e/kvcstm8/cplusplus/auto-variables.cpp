// auto variables in C++0x take the type their initializer deduces, as a call deduces a
// template parameter from its argument: a value decays and loses its top-level qualifiers,
// a reference keeps them, and an lvalue given to auto&& makes an lvalue reference. Each line
// checks the deduced type against the one g++ -std=c++11 deduces; a value in parentheses
// deduces as one after "=" does. Without an initializer, or
// from a braced list or a value of another form, nothing is deduced (1593, 1587); the
// variable may not be named in its own initializer (1586). In C++ without C++0x auto is the
// storage class it always was.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++0x %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DCPLUSPLUS %s > %t.cpp 2>&1
// RUN: FileCheck --check-prefix=CPP --input-file=%t.cpp --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

#ifdef CPLUSPLUS
int f() { auto int kept = 3; auto copy = kept; return copy; }
// CPP: auto-variables.cpp",[[@LINE-1]]  Error[Pe260]: explicit type is missing ("int" assumed)
#else

template <typename T, typename U> struct same { enum { v = -1 }; };
template <typename T> struct same<T, T> { enum { v = 1 }; };
#define CAT2(a, b) a##b
#define CAT(a, b) CAT2(a, b)
#define SAME(a, b) typedef char CAT(deduced_, __LINE__)[same<a, b>::v]

struct A { int m; A(); A(const A&); };
int i; const int ci = 3; long l; int arr[4]; int fn(int); const char* str = "x";
int* ip; const int* cip; A a; const A ca;
auto v1 = i;          SAME(decltype(v1), int);
auto v2 = ci;         SAME(decltype(v2), int);
auto const v3 = l;    SAME(decltype(v3), const long);
auto v4 = arr;        SAME(decltype(v4), int*);
auto* v6 = cip;       SAME(decltype(v6), const int*);
auto const* v7 = ip;  SAME(decltype(v7), const int*);
auto& v8 = ci;        SAME(decltype(v8), const int&);
auto& v9 = arr;       SAME(decltype(v9), int (&)[4]);
auto const& v10 = 3;  SAME(decltype(v10), const int&);
auto&& v11 = i;       SAME(decltype(v11), int&);
auto v13 = 'c' + 1L;  SAME(decltype(v13), long);
auto v14 = str;       SAME(decltype(v14), const char*);
auto v15 = nullptr;   SAME(decltype(v15), decltype(nullptr));
auto v17 = ca;        SAME(decltype(v17), A);
auto p1(3);           SAME(decltype(p1), int);
auto p2(ci);          SAME(decltype(p2), int);
auto const& p3(ci);   SAME(decltype(p3), const int&);
auto* p4(&ci);        SAME(decltype(p4), const int*);
auto p5(a);           SAME(decltype(p5), A);
auto p6((A()));       SAME(decltype(p6), A);
auto&& p7(l);         SAME(decltype(p7), long&);
int local() { auto x = i * 2; auto y = x + 1u; SAME(decltype(y), unsigned); return sizeof(y) + x; }

auto missing;
// CHECK: auto-variables.cpp",[[@LINE-1]]  Error[Pe1593]: cannot deduce "auto" type (initializer required)
auto* not_pointer = 1;
// CHECK: auto-variables.cpp",[[@LINE-1]]  Error[Pe1587]: cannot deduce "auto" type
auto* not_pointer_either(i);
// CHECK: auto-variables.cpp",[[@LINE-1]]  Error[Pe1587]: cannot deduce "auto" type
auto two_values(1, 2);
// CHECK: auto-variables.cpp",[[@LINE-1]]  Error[Pe018]: expected a ")"
auto braced = {1};
// CHECK: auto-variables.cpp",[[@LINE-1]]  Error[Pe1587]: cannot deduce "auto" type
auto self = self + 1;
// CHECK: auto-variables.cpp",[[@LINE-1]]  Error[Pe1586]: variable "self" is used in its own initializer
// auto is a type specifier only where a storage class could stand: first.
const auto late = 1;
// CHECK: auto-variables.cpp",[[@LINE-1]]  Error[Pe1598]: "auto" is not allowed here
#endif
