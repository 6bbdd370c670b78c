// GNU C++'s "x ?: y" yields the condition itself when it is true: evaluated once (a call, a
// volatile object read once into a variable), an lvalue when both are lvalues.
// RUN: goirc --no_wrap_diagnostics --c++ --enable_gnu_compatibility %s > %t.lowered 2>&1
// RUN: FileCheck --input-file=%t.lowered --implicit-check-not="Internal error" --implicit-check-not=Error[ %s

int next();
volatile int shared;
int plain(int x, int* p, int* d) { return (x ?: 3) + *(p ?: d); }
// CHECK:      function _Z5plainiPiS_(
// CHECK:      return (add int (qmark int (ne int (load int var=v1 {{.*}}) (const int 0)) (alt int (load int var=v1 {{.*}}) (const int 3)))
int once() { return (next() ?: 4) + (shared ?: 5); }
// CHECK:      function _Z4oncev(
// CHECK:      return (seq int (store int var=v1 {{.*}} (fcall int {{.*}}_Z4nextv()) {{.*}} (seq int (store int var=v2 {{.*}} (load int var=v3 off=0 (varaddr int volatile * v3)))
// CHECK-SAME: (qmark int (ne int (load int var=v1 {{.*}}) (const int 0)) (alt int (load int var=v1 {{.*}}) (const int 4)))
// CHECK-SAME: (qmark int (ne int (load int var=v2 {{.*}}) (const int 0)) (alt int (load int var=v2 {{.*}}) (const int 5)))
int& either(int& a, int& b) { return a ?: b; }
// CHECK:      function _Z6eitherRiS_(
// CHECK:      return (qmark int * (ne int (load int (load int * var=v1 {{.*}}) (const int 0)) (alt int * (load int * var=v1 {{.*}}) (load int * var=v2
// A class object as the condition is tested through its conversion and is the second operand
// as well, converted like any class operand; a reference reaches the object only once.
struct Count { operator int() const; };
struct Flag { operator bool() const; };
Count& counter();
int objects(Count c, Flag f) { return (c ?: 3) + (f ?: 4) + (counter() ?: 5); }
// CHECK:      function _Z7objects5Count4Flag(
// CHECK:      return (seq int (store Count * var=[[R:v[0-9]+]] {{.*}} (fcall Count * {{.*}}_Z7counterv())
// CHECK-SAME: (qmark int (ne int (fcall int {{.*}}_ZNK5CountcviEv{{.*}} (varaddr Count * v1))) (const int 0)) (alt int (fcall int {{.*}}_ZNK5CountcviEv{{.*}} (varaddr Count * v1))) (const int 3)))
// CHECK-SAME: (qmark int (ne int (conv int flag=1 (fcall bool {{.*}}_ZNK4FlagcvbEv{{.*}} (varaddr Flag * v2)))) (const int 0)) (alt int (conv int flag=1 (fcall bool {{.*}}_ZNK4FlagcvbEv{{.*}} (varaddr Flag * v2)))) (const int 4)))
// CHECK-SAME: (qmark int (ne int (fcall int {{.*}} (load Count * var=[[R]] {{.*}} (alt int (fcall int {{.*}} (load Count * var=[[R]]
// A class rvalue as the condition is held in one temporary: made once, tested and converted
// through it, destroyed once after the full expression; a class third operand copies from it.
struct Owner { int n; explicit Owner(int k); ~Owner(); operator int() const; };
Owner make();
int held() { return make() ?: 3; }
// CHECK:      function _Z4heldv(
// CHECK:      expr (seq int (fcall void {{.*}}_Z4makev(Owner *)) (arg Owner * (argend void) (varaddr Owner * [[T:v[0-9]+]])))
// CHECK-SAME: (store Owner * var=[[P:v[0-9]+]] {{.*}} (varaddr Owner * [[T]]))
// CHECK-SAME: (qmark int (ne int (fcall int {{.*}}_ZNK5OwnercviEv{{.*}} (load Owner * var=[[P]] {{.*}} (const int 0)) (alt int (fcall int {{.*}}_ZNK5OwnercviEv{{.*}} (load Owner * var=[[P]] {{.*}} (const int 3))
// CHECK-NEXT: sync Expression
// CHECK-NEXT: expr (fcall void {{.*}}_ZN5OwnerD1Ev{{.*}} (varaddr Owner * [[T]])))
// CHECK-NEXT: sync Return
int built() { return Owner(4) ?: 5; }
// CHECK:      function _Z5builtv(
// CHECK:      expr (seq int (fcall void {{.*}}_ZN5OwnerC1Ei{{.*}} (const int 4)) (varaddr Owner * [[T:v[0-9]+]])))
// CHECK-SAME: (const int 5))
// CHECK-NEXT: sync Expression
// CHECK-NEXT: expr (fcall void {{.*}}_ZN5OwnerD1Ev{{.*}} (varaddr Owner * [[T]])))
Owner either(Owner& o) { return make() ?: o; }
// CHECK:      function _Z6eitherR5Owner(
// CHECK:      expr (seq int (fcall void {{.*}}_Z4makev(Owner *)) (arg Owner * (argend void) (varaddr Owner * [[T:v[0-9]+]])))
// CHECK-NOT:  _Z4makev
// CHECK:      expr (fcall void {{.*}}_ZN5OwnerD1Ev{{.*}} (varaddr Owner * [[T]])))
