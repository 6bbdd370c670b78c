// "#pragma calls" names the routines the statement after it calls: a name of anything else is
// reported and ends the list, an empty item ends it quietly, and the pragma needs its "=" and a
// statement to bind to. The compilation goes on after each.
// RUN: kvcstm8 --NCG -e --no_wrap_diagnostics %s > %t.out 2>&1 || true
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// The same in C++, where the names are read inside the function's own expressions.
// RUN: kvcstm8 --NCG -e --c++ --no_wrap_diagnostics %s > %t.cpp.out 2>&1 || true
// RUN: FileCheck --input-file=%t.cpp.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

void g(void);
void h(void);
int v;
void (*fp)(void);

void dispatch(void) {
#pragma calls = g, h
  fp();
#pragma calls = g, v
// CHECK: calls-pragma.c",[[@LINE-1]]  Warning[Pa127]: not a function
  fp();
#pragma calls = g, , h
  if (v) fp();
#pragma calls g
// CHECK: calls-pragma.c",[[@LINE-1]]  Error[Pe702]: expected an "="
  fp();
}
#pragma calls = g
int after;
// CHECK: calls-pragma.c",[[@LINE-2]]  Warning[Pe607]: this pragma must immediately precede a statement
// CHECK: Errors: 1
