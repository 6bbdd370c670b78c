// A virtual function called on an object whose class is known (named by its variable, or a
// temporary) is called by name: the function the class declares, or the base's that no class
// on the way down overrides. Through a reference the call goes through the virtual table.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not="Internal error" %s

struct B { virtual int f(); };
struct D : B { int f(); };
D global;
int on_objects() { D d; B b; return d.f() + b.f() + global.f(); }
// CHECK-LABEL: function _Z10on_objectsv
// CHECK:         return (add int (add int (fcall int unwind=L1 (funcaddr __far_func int (*)(D *const) D::_ZN1D1fEv(D *const)) (arg D * (argend void) (varaddr D * v1))) (fcall int unwind=L1 (funcaddr __far_func int (*)(B *const) B::_ZN1B1fEv(B *const)) (arg B * (argend void) (varaddr B * v2)))) (fcall int unwind=L1 (funcaddr __far_func int (*)(D *const) D::_ZN1D1fEv(D *const))
int through_reference(B& r) { return r.f(); }
// CHECK-LABEL: function _Z17through_referenceR1B
// CHECK:         return (fcall int unwind=L1 (conv __far_func int (*)(B *const) flag=1 (load
struct Leaf : D { int g(); };
struct V { virtual int f(); };
struct L : virtual V { int f(); };
struct R : virtual V { };
struct Joined : L, R { };
D make();
int inherited() { Leaf leaf; Joined joined; return leaf.f() + joined.f() + make().f(); }
// CHECK-LABEL: function _Z9inheritedv
// CHECK:         return (seq int (fcall void unwind=L1 (funcaddr __far_func void (*)(D *) _Z4makev(D *)) (arg D * (argend void) (varaddr D * [[TEMPORARY:v[0-9]+]]))) (add int (add int (fcall int unwind=L1 (funcaddr __far_func int (*)(D *const) D::_ZN1D1fEv(D *const)) (arg D * (argend void) (conv D * flag=1 (varaddr Leaf * v1)))) (fcall int unwind=L1 (funcaddr __far_func int (*)(L *const) L::_ZN1L1fEv(L *const)) (arg L * (argend void) (conv L * flag=1 (varaddr Joined * v2))))) (fcall int unwind=L1 (funcaddr __far_func int (*)(D *const) D::_ZN1D1fEv(D *const)) (arg D * (argend void) (varaddr D * [[TEMPORARY]])))))
// The object a cast to a base's reference designates may be of any class derived from it.
int through_cast(Leaf& leaf) { return static_cast<D&>(leaf).f(); }
// CHECK-LABEL: function _Z12through_castR4Leaf
// CHECK:         return (fcall int unwind=L1 (conv __far_func int (*)(D *const) flag=1 (load
