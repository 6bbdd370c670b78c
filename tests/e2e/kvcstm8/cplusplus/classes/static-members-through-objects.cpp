// A static data member, static member function or enumerator selected through an object whose
// evaluation has side effects still evaluates the object, before the member; the selection of a
// static data member stays an lvalue that can be assigned, incremented and have its address taken.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --input-file=%t.lowered --implicit-check-not="Internal error" --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

struct S {
  static int count;
  enum { E = 4 };
  static int make(int a) { return a; }
};
int S::count = 2;
S g;
S* get() { return &g; }
S& ref() { return g; }

void store() { get()->count = 5; ++ref().count; }
// CHECK-LABEL: function _Z5storev()
// CHECK:       expr (seq int (fcall S * unwind=L1 (funcaddr __far_func S *(*)() _Z3getv()) (argend void)) (store int var=v1 off=0 (varaddr int * v1) (const int 5)))
// CHECK:       expr (seq int (fcall S * unwind=L1 (funcaddr __far_func S &(*)() _Z3refv()) (argend void)) (preinc int var=v1 off=0 step=1 (varaddr int * v1)))

int* address() { return &get()->count; }
// CHECK-LABEL: function _Z7addressv()
// CHECK:       return (seq int * (fcall S * unwind=L1 (funcaddr __far_func S *(*)() _Z3getv()) (argend void)) (varaddr int * v1))

int call() { return get()->make(1); }
// CHECK-LABEL: function _Z4callv()
// CHECK:       return (seq int (fcall S * unwind=L1 (funcaddr __far_func S *(*)() _Z3getv()) (argend void)) (fcall int unwind=L1 (funcaddr __far_func int (*)(int) S::_ZN1S4makeEi(int)) (arg int (argend void) (const int 1))))

int enumerator() { return ref().E; }
// CHECK-LABEL: function _Z10enumeratorv()
// CHECK:       return (seq {{.*}} (fcall S * unwind=L1 (funcaddr __far_func S &(*)() _Z3refv()) (argend void)) (const {{.*}} 4))

// An object without side effects is not evaluated.
int plain() { return g.count + g.make(2) + g.E; }
// CHECK-LABEL: function _Z5plainv()
// CHECK-NOT:   seq
// CHECK:       leave

// A local object named only to reach a static member is still used (no 177).
int local() { S s, t, u; return s.make(3) + t.count + u.E; }
// CHECK-LABEL: function _Z5localv()
// CHECK:       Warnings: none
