// Member class templates of plain classes declared in the class and defined outside it: the
// definition sees the members of its class and of the namespace around it.
struct S { template<class U> struct D; D<int>* early; typedef int base; };
template<class U> struct S::D { U u; base b; enum { n = sizeof(U) }; int twice() { return 2 * n + b; } };
typedef char k[sizeof(S::D<int>) == 2 * sizeof(int) ? 1 : -1];
int f() { S::D<int> d; d.b = 0; return d.twice() + (S().early == 0); }
namespace N { struct T { template<class U> class E; }; template<class U> class T::E { public: U v; }; }
N::T::E<char> e;
