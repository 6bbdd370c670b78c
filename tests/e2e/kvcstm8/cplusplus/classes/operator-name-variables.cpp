// An operator name declared as no function joins the overload set of its operator; a later call
// of that operator passes over it (it was taken for a routine and ended in an assertion). As a
// member of an anonymous struct (extensions) it is not reported again where the struct's members
// join the file scope, beside the global operator delete the front end declares itself (the
// conflict message had no place to name and ended the run).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -e %S/../../Inputs/decls/anonymous-struct-operator-name.cpp > %t.cxx 2>&1
// RUN: FileCheck --check-prefix=MEMBER --input-file=%t.cxx --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ -e %S/../../Inputs/decls/anonymous-struct-operator-name.cpp > %t.ecxx 2>&1
// RUN: FileCheck --check-prefix=MEMBER --input-file=%t.ecxx --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// MEMBER: anonymous-struct-operator-name.cpp",2  Error[Pe501]: an operator name must be declared as a function
// MEMBER: anonymous-struct-operator-name.cpp",3  Error[Pe065]: expected a ";"
// MEMBER: Errors: 2

// CHECK: "{{.*}}operator-name-variables.cpp",[[@LINE+4]]  Error[Pe501]: an operator name must be declared as a function
// CHECK: "{{.*}}operator-name-variables.cpp",[[@LINE+3]]  Error[Pe147]: declaration is incompatible with "operator new(unsigned short)"
// CHECK: "{{.*}}operator-name-variables.cpp",[[@LINE+2]]  Error[Pe029]: expected an expression
// CHECK: "{{.*}}operator-name-variables.cpp",[[@LINE+1]]  Error[Pe018]: expected a ")"
operator new(,{};
struct S { S(char, int); };
// CHECK: "{{.*}}operator-name-variables.cpp",[[@LINE+2]]  Error[Pe029]: expected an expression
// CHECK: "{{.*}}operator-name-variables.cpp",[[@LINE+1]]  Error[Pe384]: no instance of overloaded "operator new" matches the argument list
void f() { new () S(1, 2); }
// CHECK: Errors: 6
