// Enumerations named through typedefs in a C++ unit, at file scope and in a namespace, lower
// without a stop: a typedef is no enumeration record of its own.
// RUN: kvcstm8 --NCG --c++ --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not="Internal error" %s

typedef enum { First, Second } Unnamed;
int is_second(Unnamed value) { return value == Second; }

namespace Settings {
typedef enum Mode { Off, On } ModeName;
}
int is_on(Settings::ModeName mode) { return mode == Settings::On; }

// CHECK: Errors: none
