// A throw expression as one alternative of "?:" leaves the conditional: the result takes the other
// alternative's type (an int, a pointer, a class lvalue's value, void when both throw).
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.ir 2>&1
// RUN: FileCheck --check-prefix=IR --input-file=%t.ir --implicit-check-not="Internal error" %s
// CHECK: Errors: none
struct Reading { int value; };
int checked(int ok, int x) { return ok ? x : throw 5; }
int first_fails(int bad, int x) { return bad ? throw 6 : x + 1; }
Reading* present(Reading* r) { return r ? r : throw 1; }
int level(Reading& r, int ok) { return (ok ? r : throw 2).value; }
void either(int a) { a ? throw 1 : throw 2; }
// IR-LABEL: function _Z7checkedii(int, int)
// IR: throw
// IR-LABEL: function _Z11first_failsii(int, int)
// IR: throw
// IR-LABEL: function _Z7presentP7Reading(Reading *)
// IR: throw
