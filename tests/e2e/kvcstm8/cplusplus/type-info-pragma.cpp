// "#pragma define_type_info" is refused before a declaration in C++ (run-time type information
// comes from the class declarations themselves) and, as a declaration's pragma, before a
// statement; the declarations after it are read.
// RUN: not kvcstm8 --NCG --c++ --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

#pragma define_type_info
struct S {
  virtual int f();
};
// CHECK: type-info-pragma.cpp",[[@LINE-4]]  Error[Pe609]: this kind of pragma may not be used here

int S::f() {
#pragma define_type_info
  return 1;
}
// CHECK: type-info-pragma.cpp",[[@LINE-3]]  Error[Pe606]: this pragma must immediately precede a declaration
// CHECK: Errors: 2
