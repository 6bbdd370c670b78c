// GNU C++'s __null is an integer zero as wide as a pointer (a short on this target), a null
// pointer constant for initializations, comparisons and arguments; outside the GNU mode it is
// an ordinary identifier.
// RUN: goirc --no_wrap_diagnostics --c++ --enable_gnu_compatibility %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" --implicit-check-not=Error[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not="Internal error" %s

void take(int*);
int* null_pointers(char* p) { take(__null); if (p == __null) return __null; return 0; }
// LOWERED:      function _Z13null_pointersPc(
// LOWERED:      expr (fcall void {{.*}}_Z4takePi(int *)) (arg int * (argend void) (const int * 0)))
// LOWERED:      (eq bool (load char * var=v1 {{.*}}) (const char * 0))
long width() { return sizeof(__null); }
// LOWERED:      function _Z5widthv(
// LOWERED:      return (const long 2)
// ERRORS:       gnu-null.cpp",10  Error[Pe020]: identifier "__null" is undefined
