// About 160 declarations whose external names are compared with avr-g++'s: every operator
// (unary and binary forms, conversions, allocation), constructor and destructor variants, thunks,
// virtual tables, VTTs and construction tables, guard variables, local statics with
// discriminators and a local class, nested namespaces and classes, substitutions up to S10_,
// pointers to members, arrays, function pointers with and without an ellipsis, cv-qualifiers,
// extern "C" in a namespace and an unnamed namespace.
#ifdef __KVCSTM8__
typedef unsigned short size_t;
#else
// The allocation operators take this type, so it shows in their names: j for unsigned int here, t
// for unsigned short in the other branch.
typedef unsigned int size_t;
#endif
// Only the names matter, so the bodies below do next to nothing. Each member is still defined out
// of line, because an inline one that nobody calls need not be emitted.
struct V {
  int v;
  V();
  V(int);
  V(const V&);
  ~V();
  V& operator=(const V&);
  V operator+(const V&) const;
  // The parameter count picks the operator code: binary minus is mi, the unary one below is ng.
  // Plus, star and ampersand split the same way into pl and ps, ml and de, an and ad.
  V operator-(const V&) const;
  V operator-() const;
  V operator+() const;
  V operator*(const V&) const;
  int operator*() const;
  V operator/(const V&) const;
  V operator%(const V&) const;
  V operator&(const V&) const;
  V* operator&();
  V operator|(const V&) const;
  V operator^(const V&) const;
  V operator~() const;
  bool operator!() const;
  bool operator<(const V&) const;
  bool operator>(const V&) const;
  bool operator<=(const V&) const;
  bool operator>=(const V&) const;
  bool operator==(const V&) const;
  bool operator!=(const V&) const;
  bool operator&&(const V&) const;
  bool operator||(const V&) const;
  V& operator+=(const V&);
  V& operator-=(const V&);
  V& operator*=(const V&);
  V& operator/=(const V&);
  V& operator%=(const V&);
  V& operator&=(const V&);
  V& operator|=(const V&);
  V& operator^=(const V&);
  V operator<<(int) const;
  V operator>>(int) const;
  V& operator<<=(int);
  V& operator>>=(int);
  // Prefix and postfix share the code pp; only the postfix form's dummy int tells them apart, as
  // in _ZN1VppEv and _ZN1VppEi.
  V& operator++();
  V operator++(int);
  V& operator--();
  V operator--(int);
  V operator,(const V&) const;
  int operator->*(int) const;
  V* operator->();
  int operator()(int, int);
  int operator[](int) const;
  // A conversion is encoded as cv plus its target type, so this one is _ZNK1VcviEv and the next
  // _ZNK1VcvPKcEv.
  operator int() const;
  operator const char*() const;
  void* operator new(size_t);
  void operator delete(void*);
  void* operator new[](size_t);
  void operator delete[](void*);
  static int count;
  // The qualifiers of the object are part of the name: K, V and VK keep the three overloads of get
  // apart.
  int get() const;
  int get() volatile;
  int get() const volatile;
};
// In the Itanium C++ ABI one constructor definition stands for a complete-object variant, C1, and
// a base-object variant, C2.
V::V() {}
V::V(int) {}
V::V(const V&) {}
// The destructor has the variants D1 and D2 but no deleting D0, which only a virtual destructor
// needs.
V::~V() {}
V& V::operator=(const V&) { return *this; }
V V::operator+(const V&) const { return *this; }
V V::operator-(const V&) const { return *this; }
V V::operator-() const { return *this; }
V V::operator+() const { return *this; }
V V::operator*(const V&) const { return *this; }
int V::operator*() const { return 0; }
V V::operator/(const V&) const { return *this; }
V V::operator%(const V&) const { return *this; }
V V::operator&(const V&) const { return *this; }
V* V::operator&() { return this; }
V V::operator|(const V&) const { return *this; }
V V::operator^(const V&) const { return *this; }
V V::operator~() const { return *this; }
bool V::operator!() const { return false; }
bool V::operator<(const V&) const { return false; }
bool V::operator>(const V&) const { return false; }
bool V::operator<=(const V&) const { return false; }
bool V::operator>=(const V&) const { return false; }
bool V::operator==(const V&) const { return false; }
bool V::operator!=(const V&) const { return false; }
bool V::operator&&(const V&) const { return false; }
bool V::operator||(const V&) const { return false; }
V& V::operator+=(const V&) { return *this; }
V& V::operator-=(const V&) { return *this; }
V& V::operator*=(const V&) { return *this; }
V& V::operator/=(const V&) { return *this; }
V& V::operator%=(const V&) { return *this; }
V& V::operator&=(const V&) { return *this; }
V& V::operator|=(const V&) { return *this; }
V& V::operator^=(const V&) { return *this; }
V V::operator<<(int) const { return *this; }
V V::operator>>(int) const { return *this; }
V& V::operator<<=(int) { return *this; }
V& V::operator>>=(int) { return *this; }
V& V::operator++() { return *this; }
V V::operator++(int) { return *this; }
V& V::operator--() { return *this; }
V V::operator--(int) { return *this; }
V V::operator,(const V&) const { return *this; }
int V::operator->*(int) const { return 0; }
V* V::operator->() { return this; }
int V::operator()(int, int) { return 0; }
int V::operator[](int) const { return 0; }
V::operator int() const { return 0; }
V::operator const char*() const { return 0; }
void* V::operator new(size_t) { return 0; }
void V::operator delete(void*) {}
void* V::operator new[](size_t) { return 0; }
void V::operator delete[](void*) {}
int V::count = 0;
int V::get() const { return 0; }
int V::get() volatile { return 0; }
int V::get() const volatile { return 0; }
V operator+(int, const V& v) { return v; }
bool operator==(int, const V&) { return false; }

namespace n {
int g;
int f(int) { return 0; }
namespace inner {
struct S {
  void m(S*, const S*, S&);
};
// The enclosing names become substitutions S_, S0_ and S1_ for n, n::inner and S, so the name is
// _ZN1n5inner1S1mEPS1_PKS1_RS1_.
void S::m(S*, const S*, S&) {}
long deep(long, long*) { return 0; }
}
// C linkage drops the namespace from the external name, which is plain h.
extern "C" int h(int) { return 0; }
}
extern "C" int plain(void) { return 0; }
// The global namespace's variables and main keep their source names.
int g;
int main() { return 0; }
int f(int) { return 0; }
int f(unsigned) { return 0; }
// The three character types are distinct even where two share a range: c, a and h.
int f(char, signed char, unsigned char) { return 0; }
int f(short, unsigned short, long, unsigned long) { return 0; }
int f(long long, unsigned long long) { return 0; }
int f(float, double, long double) { return 0; }
int f(bool, wchar_t) { return 0; }
int f(int*, const int*, volatile int*, const volatile int*) { return 0; }
int f(int&, const int&) { return 0; }
// The second parameter reuses the first as S_, giving _Z1fPPiPKS_.
int f(int**, int* const*) { return 0; }
int f(int (*)[3]) { return 0; }
// Array bounds are written outermost first: RA4_A5_i.
int f(int (&)[4][5]) { return 0; }
int f(void (*)()) { return 0; }
// The ellipsis is encoded as z, so the parameter is PFiizE.
int f(int (*)(int, ...)) { return 0; }
int f(int, ...) { return 0; }
// The function type takes S_ and the pointer to it S0_, so the repeated parameter is just S0_.
int f(void (*)(int), void (*)(int)) { return 0; }
int f(int V::*) { return 0; }
// The member function's const goes ahead of its function type: M1VKFivE.
int f(int (V::*)() const) { return 0; }
int f(V, V*, const V&) { return 0; }
int f(n::inner::S, n::inner::S*) { return 0; }
// Each pointer level builds on the previous substitution, but const V starts a new chain from S_:
// _Z1fP1VPS0_PS1_PPPKS_.
int f(V*, V**, V***, const V***) { return 0; }
void subst(n::inner::S*, n::inner::S*, n::inner::S&, const n::inner::S*) {}
struct A0 {}; struct A1 {}; struct A2 {}; struct A3 {}; struct A4 {}; struct A5 {};
struct A6 {}; struct A7 {}; struct A8 {}; struct A9 {}; struct AA {}; struct AB {};
// Sequence numbers are in base 36: A0 is S_, A9 is S8_, AA is S9_ and AB is SA_. The pointers
// continue with SB_, and the last parameter refers back to AB* as SE_.
void many(A0, A1, A2, A3, A4, A5, A6, A7, A8, A9, AA, AB, A0*, A9*, AA*, AB*, AB**) {}
int counter() {
  // A constant initializer needs no guard variable.
  static int calls = 0;
  return ++calls;
}
int local_guards() {
  // The constructor runs on the first call, so a guard variable, _ZGVZ12local_guardsvE4once,
  // records that it has run.
  static V once(1);
  return once.v;
}
// Two statics with one name in one function need a discriminator: the second a ends in _0. The
// local class's member carries the enclosing function in its name.
int discriminated() {
  { static int a = 1; a++; }
  { static int a = 2; a++; }
  struct Local { int f() { return 1; } };
  Local l;
  return l.f();
}
// A virtual destructor adds the deleting variant D0.
struct Base { virtual ~Base(); virtual void vf(); int b; };
struct Second { virtual void sf(); int s; };
// Second is not the primary base, so a call of sf through it needs a thunk that moves this back to
// Derived.
struct Derived : Base, Second { void sf(); void vf(); };
struct VBase { virtual void vb(); int x; };
// With a virtual base the constructor variants differ: C1 builds VBase, C2 leaves that to the most
// derived class. Overriding vb also calls for a thunk that reads its adjustment from the virtual
// table.
struct Mid : virtual VBase { void vb(); int m; Mid(); ~Mid(); };
// While Mid is being built inside Bottom its virtual calls need a construction table, which is
// reached through Bottom's VTT.
struct Bottom : Mid { Bottom(); ~Bottom(); void vb(); };
// This is Base's first virtual function that is not inline, so its definition decides where the
// virtual table is emitted.
Base::~Base() {}
void Base::vf() {}
void Second::sf() {}
void Derived::sf() {}
void Derived::vf() {}
void VBase::vb() {}
void Mid::vb() {}
Mid::Mid() {}
Mid::~Mid() {}
Bottom::Bottom() {}
Bottom::~Bottom() {}
void Bottom::vb() {}
Derived d;
Bottom bottom;
int V::* member_pointer = &V::v;
// The pointer's const type selects the const overload among the three.
int (V::*function_pointer)() const = &V::get;
int array[3];
int matrix[2][3];
// A const variable at namespace scope has internal linkage unless it is declared extern.
const int constant = 4;
int uses() { return constant + array[0] + matrix[1][2]; }
struct Z0 {};
struct Z1 {};
struct Z2 {};
struct Z3 {};
struct Z4 {};
struct Z5 {};
struct Z6 {};
struct Z7 {};
struct Z8 {};
struct Z9 {};
struct Z10 {};
struct Z11 {};
struct Z12 {};
struct Z13 {};
struct Z14 {};
struct Z15 {};
struct Z16 {};
struct Z17 {};
struct Z18 {};
struct Z19 {};
struct Z20 {};
struct Z21 {};
struct Z22 {};
struct Z23 {};
struct Z24 {};
struct Z25 {};
struct Z26 {};
struct Z27 {};
struct Z28 {};
struct Z29 {};
struct Z30 {};
struct Z31 {};
struct Z32 {};
struct Z33 {};
struct Z34 {};
struct Z35 {};
struct Z36 {};
struct Z37 {};
// Z0 is S_, Z36 is SZ_ and Z37 is S10_, the first number with two digits; the repeated Z37 at the
// end makes the name use it.
void wide(Z0, Z1, Z2, Z3, Z4, Z5, Z6, Z7, Z8, Z9, Z10, Z11, Z12, Z13, Z14, Z15, Z16, Z17, Z18, Z19, Z20, Z21,
          Z22, Z23, Z24, Z25, Z26, Z27, Z28, Z29, Z30, Z31, Z32, Z33, Z34, Z35, Z36, Z37, Z37) {}
namespace {
int hidden(int x) { return x; }
}
// The call keeps hidden referenced; with internal linkage it could otherwise be dropped.
int use_hidden() { return hidden(1); }
namespace n {
struct Outer {
  struct Nested {
    static int value;
    void run();
  };
};
int Outer::Nested::value = 1;
void Outer::Nested::run() {}
}
long double ld_array[2];
char* string_pointer;
void (*callback)(int);
// Top-level const on a parameter is left out, so the second is Pc. The third refers back to the
// first: _Z5takesPKcPcPKS0_.
void takes(const char*, char* const, const char* const*) {}
void takes(unsigned char*, signed char*, wchar_t*) {}
