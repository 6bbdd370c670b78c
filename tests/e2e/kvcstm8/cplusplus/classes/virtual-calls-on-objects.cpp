// A virtual function called on an object named by its variable, whose class declares the
// function, is called by name; through a reference the call goes through the virtual table.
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
