// The messages of reference binding, one case each: a reference to non-const needs an lvalue
// (461), a reference to const takes a temporary (remark 340 with --remarks), an rvalue
// reference takes no lvalue (1768), a reference to non-const does not drop the const of its
// object (433, or 434 for a scalar), not even when a cast at namespace scope made that object
// an address constant, and returning a reference to a local variable warns (836).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++0x --remarks %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not=Remark[ --implicit-check-not="Internal error" %s

struct S { int v; };
int i;
extern const S constant_object;

int& from_literal = 1;
// CHECK: reference-binding-messages.cpp",[[@LINE-1]]  Error[Pe461]: initial value of reference to non-const must be an lvalue
const int& through_temporary = 1;
// CHECK: reference-binding-messages.cpp",[[@LINE-1]]  Remark[Pe340]: value copied to temporary, reference to temporary used
int&& from_lvalue = i;
// CHECK: reference-binding-messages.cpp",[[@LINE-1]]  Error[Pe1768]: an rvalue reference cannot be bound to an lvalue
S& dropping_const = constant_object;
// CHECK: reference-binding-messages.cpp",[[@LINE-1]]  Error[Pe433]: qualifiers dropped in binding reference of type "S &" to initializer of type "S const"
S object;
int& through_const_cast = (const int&)i;
// CHECK: reference-binding-messages.cpp",[[@LINE-1]]  Error[Pe434]: a reference to non-const cannot be bound to a value of type "int const" when "int" is needed
S& through_const_static_cast = static_cast<const S&>(object);
// CHECK: reference-binding-messages.cpp",[[@LINE-1]]  Error[Pe433]: qualifiers dropped in binding reference of type "S &" to initializer of type "S const"
const int& keeping_const = (const int&)i;
int& const_cast_away = const_cast<int&>(keeping_const);
int& local_returned() {
  int local = 2;
  return local;
// CHECK: reference-binding-messages.cpp",[[@LINE-1]]  Warning[Pe836]: returning reference to local variable
}
