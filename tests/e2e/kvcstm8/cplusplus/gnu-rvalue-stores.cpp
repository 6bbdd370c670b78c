// GNU C++ stores to what a class rvalue holds: a member selected from a call's result is a
// member of the temporary that holds the result (destroyed at the end of the full expression),
// keeping the member's qualifiers; other rvalues, a call's scalar result or a cast, are no
// lvalues. With the lvalue-cast option an early GNU C++ takes a cast between integers for its
// operand and refuses one that changes the kind of value.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --enable_gnu_compatibility %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --enable_lvalue_casts %s > %t.casts 2>&1
// RUN: FileCheck --check-prefix=CASTS --input-file=%t.casts --implicit-check-not="Internal error" %s
// RUN: sed -n '/^\/\/ STORES/,$p' %s > %t.stores.cpp
// RUN: goirc --no_wrap_diagnostics --c++ --enable_gnu_compatibility %t.stores.cpp -o /dev/null > %t.ir 2>&1
// RUN: FileCheck --check-prefix=IR --input-file=%t.ir %s

int scalar();
unsigned u;
int x;
struct C {
  int m;
  const int c;
  C();
};
C make_c();

void to_scalar_result() { scalar() = 3; }
// CHECK: gnu-rvalue-stores.cpp",[[# @LINE - 1]]  Error[Pe137]: expression must be a modifiable lvalue
void to_cast() { (int)u = 3; }
// CHECK: gnu-rvalue-stores.cpp",[[# @LINE - 1]]  Error[Pe137]: expression must be a modifiable lvalue
// CASTS: gnu-rvalue-stores.cpp",[[# @LINE - 2]]  Warning[Pe1156]: nonstandard cast on lvalue ignored
void to_floating_cast() { (float)x = 1; }
// CHECK: gnu-rvalue-stores.cpp",[[# @LINE - 1]]  Error[Pe137]: expression must be a modifiable lvalue
// CASTS: gnu-rvalue-stores.cpp",[[# @LINE - 2]]  Error[Pe1360]: the result of this cast cannot be used as an lvalue
void to_const_member() { make_c().c = 3; }
// CHECK: gnu-rvalue-stores.cpp",[[# @LINE - 1]]  Error[Pe137]: expression must be a modifiable lvalue

// STORES
struct D {
  int m;
  D();
  ~D();
};
struct P {
  int m;
};
D make_d();
P make_p();
void to_member_of_destroyed() { make_d().m = 3; }
int to_member_of_plain() { return make_p().m += 2; }
// IR-LABEL: function _Z22to_member_of_destroyedv
// IR: expr (seq int (fcall void {{.*}}_Z6make_dv{{.*}} (varaddr D * [[T:v[0-9]+]]))) (store int {{.*}} (addradd int * (varaddr D * [[T]]) (const short 0)) (const int 3)))
// IR: expr (fcall void {{.*}}_ZN1DD1Ev{{.*}} (varaddr D * [[T]])))
// IR-LABEL: function _Z18to_member_of_plainv
// IR: return (seq int (store int var=[[P:v[0-9]+]] {{.*}} (fcall int {{.*}}_Z6make_pv{{.*}})) (addas int var=[[P]] {{.*}} (const int 2)))
// IR: Errors: none
