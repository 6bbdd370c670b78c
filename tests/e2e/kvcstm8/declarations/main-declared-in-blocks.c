// A declaration of main in a block names the program's main without making another one: before
// main's own declaration, after it and inside main itself, in C and in C++, and a call through
// it reaches main (C; C++ may not call main). A definition of main written inside a block is an error, not a second main.
// RUN: goirc --no_wrap_diagnostics %s > %t.c.ir 2>&1
// RUN: FileCheck --input-file=%t.c.ir --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.cpp.ir 2>&1
// RUN: FileCheck --check-prefix=CPP --input-file=%t.cpp.ir --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

#ifndef ERRORS
void before(void) { int main(void); }
int main(void) {
  int main(void);
  before();
  return 0;
}
#ifndef __cplusplus
int again(void) {
  int main(void);
  return main();
}
#endif
// CHECK:      function again
// CHECK:      return (fcall int (funcaddr {{.*}} main) (argend void))
// CHECK:      Errors: none
// CPP:        Errors: none
#else
int main(void) {
  int main(void) { return 1; }
// ERRORS: main-declared-in-blocks.c",[[# @LINE - 1]]  Error[Pe065]: expected a ";"
}
#endif
