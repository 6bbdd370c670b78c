// Rvalue references in C++0x bind what a reference to const binds, an lvalue excepted
// (1768), and an rvalue that designates an object (a cast to an rvalue reference, a call
// returning one) binds that object. In overload resolution an lvalue does not match an rvalue
// reference, and of two reference parameters that bind an rvalue the rvalue reference is
// the better: each call's result size below is the overload g++ -std=c++11 chooses.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++0x %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++0x -DVALID_ONLY %s > %t.ir 2>&1
// RUN: FileCheck --check-prefix=IR --input-file=%t.ir %s

struct R1 { char s[1]; }; struct R2 { char s[2]; }; struct R3 { char s[3]; };
#define CAT2(a, b) a##b
#define CAT(a, b) CAT2(a, b)
#define CHOOSES(call, size) typedef char CAT(chosen_, __LINE__)[sizeof(call) == size ? 1 : -1]

struct T { int v; };
struct D : T { int w; };
struct Poly { virtual ~Poly(); int p; };
struct Leaf : Poly { int l; };
R1 f(const T&);
R2 f(T&&);
R1 g(const int&);
R2 g(int&&);
R1 h(int&);
R2 h(int&&);
R1 k(T&);
R2 k(const T&);
R3 k(T&&);
T make();
T&& moved(T& t);
T t; D d; int i;
extern const T ct;

CHOOSES(f(t), 1);
CHOOSES(f(ct), 1);
CHOOSES(f(make()), 2);
CHOOSES(f(T()), 2);
CHOOSES(f(moved(t)), 2);
CHOOSES(f(static_cast<T&&>(t)), 2);
CHOOSES(f((T&&)t), 2);
CHOOSES(f(d), 1);
CHOOSES(f(static_cast<D&&>(d)), 2);
CHOOSES(g(i), 1);
CHOOSES(g(3), 2);
CHOOSES(g(i + 1), 2);
CHOOSES(h(i), 1);
CHOOSES(h(i + 1), 2);
CHOOSES(k(t), 1);
CHOOSES(k(ct), 2);
CHOOSES(k(make()), 3);

int&& bound_to_temporary = 3;
int&& bound_to_converted = 'c';
const int& const_to_moved = static_cast<int&&>(i);
int&& namespace_moved = static_cast<int&&>(i);
int twice(int&& r) { r *= 2; return r; }
int use() {
  int&& local = i + 1;
  T&& object = moved(t);
  return twice(static_cast<int&&>(i)) + twice(5) + local + object.v;
}
Leaf&& leaf_of(Poly& p) { return dynamic_cast<Leaf&&>(p); }
const volatile int* both(bool c, const int* p, volatile int* q) { return c ? p : q; }
typedef char composite_size[sizeof(true ? (const int*)0 : (volatile int*)0) == sizeof(int*) ? 1 : -1];
// At namespace scope the call that returns the reference runs with the other initializations.
T&& namespace_object = moved(t);
int namespace_member() { return namespace_object.v; }
// IR-LABEL: function __sti__routine()
// IR:         expr (store T && var={{v[0-9]+}} off=0 (varaddr T &&* {{v[0-9]+}}) (fcall T * {{.*}} _Z5movedR1T(T &)) (arg T * (argend void) (varaddr T * {{v[0-9]+}}))))
// The moved i is passed itself, the 5 through a temporary; moved(t) is bound as it is.
// IR-LABEL: function _Z3usev
// IR:         var v2 i
// IR:         expr (store T && var=v5 off=0 (varaddr T &&* v5) (fcall T * {{.*}} _Z5movedR1T(T &)) (arg T * (argend void) (varaddr T * v4))))
// IR:         _Z5twiceOi(int &&)) (arg int * (argend void) (varaddr int * v2))) (fcall int {{.*}} _Z5twiceOi(int &&)) (arg int * (argend void) (varaddr int * v6))))

#ifndef VALID_ONLY
int&& from_lvalue = i;
// CHECK: rvalue-references.cpp",[[@LINE-1]]  Error[Pe1768]: an rvalue reference cannot be bound to an lvalue
T&& from_object = t;
// CHECK: rvalue-references.cpp",[[@LINE-1]]  Error[Pe1768]: an rvalue reference cannot be bound to an lvalue
int& plain_from_moved = static_cast<int&&>(i);
// CHECK: rvalue-references.cpp",[[@LINE-1]]  Error[Pe461]: initial value of reference to non-const must be an lvalue
void from_const() {
  T&& object = static_cast<const T&&>(t);
// CHECK: rvalue-references.cpp",[[@LINE-1]]  Error[Pe433]: qualifiers dropped in binding reference of type "T &&" to initializer of type "T const"
  int&& value = static_cast<const int&&>(i);
// CHECK: rvalue-references.cpp",[[@LINE-1]]  Error[Pe433]: qualifiers dropped in binding reference of type "int &&" to initializer of type "int const"
}
int lvalue_only = twice(i);
// CHECK: rvalue-references.cpp",[[@LINE-1]]  Error[Pe1768]: an rvalue reference cannot be bound to an lvalue
const int* not_composite = true ? (const int*)0 : (volatile int*)0;
// CHECK: rvalue-references.cpp",[[@LINE-1]]  Error[Pe144]: a value of type "int const volatile *" cannot be used to initialize an entity of type "int const *"
#endif
