// The library requirement pragmas: a routine provides a variant of a library routine or
// requires one by default ("name = word, ..."), a variable overrides a requirement; bound to
// the wrong declaration or written without "=" they are reported.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

#pragma library_provides _Printf = int, float
int my_printf(const char *format, ...);
#pragma library_default_requirements _Printf = flags
int other_printf(const char *format, ...);
#pragma library_requirement_override _Printf = widths
int table[3];

#pragma library_requirement_override _Scanf = int
void routine_after(void);
// CHECK: library-pragmas.c",[[@LINE-2]]  Warning[Pe607]: this pragma must immediately precede a statement
#pragma library_provides _Printf = flags
int not_a_routine;
// CHECK: library-pragmas.c",[[@LINE-2]]  Warning[Pa065]: pragma "library_provides" (at line [[@LINE-2]]) may not be used here
#pragma library_provides _Printf flags
void f(void);
// CHECK: library-pragmas.c",[[@LINE-2]]  Error[Pe702]: expected an "="
// CHECK: Errors: 1
