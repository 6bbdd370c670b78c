// An operator name declared as no function joins the overload set of its operator; a later call
// of that operator passes over it (it was taken for a routine and ended in an assertion).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

// CHECK: "{{.*}}cplusplus-operator-name-variables.cpp",[[@LINE+4]]  Error[Pe501]: an operator name must be declared as a function
// CHECK: "{{.*}}cplusplus-operator-name-variables.cpp",[[@LINE+3]]  Error[Pe147]: declaration is incompatible with "operator new(unsigned short)"
// CHECK: "{{.*}}cplusplus-operator-name-variables.cpp",[[@LINE+2]]  Error[Pe029]: expected an expression
// CHECK: "{{.*}}cplusplus-operator-name-variables.cpp",[[@LINE+1]]  Error[Pe018]: expected a ")"
operator new(,{};
struct S { S(char, int); };
// CHECK: "{{.*}}cplusplus-operator-name-variables.cpp",[[@LINE+2]]  Error[Pe029]: expected an expression
// CHECK: "{{.*}}cplusplus-operator-name-variables.cpp",[[@LINE+1]]  Error[Pe384]: no instance of overloaded "operator new" matches the argument list
void f() { new () S(1, 2); }
// CHECK: Errors: 6
