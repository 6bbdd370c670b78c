// A typedef of a scalar type before "::" where a declaration begins is 276, in both dialects (it
// was looked up in as a class and ended in an assertion). The unit ends after the "::".
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.ec.out 2>&1
// RUN: FileCheck --input-file=%t.ec.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

// CHECK: "{{.*}}scalar-typedef-qualifiers.cpp",[[@LINE+4]]  Error[Pe276]: name followed by "::" must be a class or namespace name
// CHECK: "{{.*}}scalar-typedef-qualifiers.cpp",[[@LINE+3]]  Error[Pe040]: expected an identifier
// CHECK: "{{.*}}scalar-typedef-qualifiers.cpp",[[@LINE+2]]  Error[Pe169]: expected a declaration
// CHECK: Errors: 3
typedef unsigned char uint8_t; uint8_t::
