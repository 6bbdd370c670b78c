// The GNU built-in functions are entered before the source and declare no va_list of their own:
// a header may still define va_list, and __builtin_vprintf then takes a void * for it.
// RUN: kvcstm8 --NCG --enable_gnu_compatibility --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

typedef char *va_list;
int print(const char *format, va_list arguments) { return __builtin_vprintf(format, arguments); }
int none(const char *format) { return __builtin_vprintf(format, (void *)0); }
// CHECK: Errors: none
