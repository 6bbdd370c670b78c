// Classes whose member routines a unit including this header defines: the list file describes
// each routine beside its label, as its declaration is not in the listed source.
namespace N {
template <class T> struct V { T t; V() : t(1) {} ~V() {} T get() const { return t; } };
struct W { int a; W() : a(2) {} operator int() const { return a; } };
}
template <class T> struct U { T t; U() : t(3) {} };
struct P { int a; P() : a(4) {} };
