// Default arguments in GNU C++ are read as in C++ (they stopped as "scan_default_argument: GNU C++
// default-argument mode: not built yet"): a call that leaves them out takes them, converted to the
// parameter's type; one of a type the parameter cannot take is 310.
// RUN: goirc --no_wrap_diagnostics --c++ --enable_gnu_compatibility %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --enable_gnu_compatibility -DBAD %s > %t.bad 2>&1
// RUN: FileCheck --check-prefix=BAD --input-file=%t.bad %s

int scaled(int value, int factor = 2.5, long offset = 'a');
struct Port {
  void write(unsigned char value, bool wait = true);
};

int use(Port& port) {
  port.write(1);
  return scaled(3) + scaled(3, 4);
}

#ifdef BAD
void pointer(int *p = 1.5);
// BAD: gnu-default-arguments.cpp",[[@LINE-1]]  Error[Pe310]: default argument of type "double" is incompatible with parameter of type "int *"
#endif

// CHECK-LABEL: function _Z3useR4Port(Port &)
// CHECK: (arg bool (argend void) (const bool 1))
// CHECK: (arg long (argend void) (const long 97)) (const int 2)) (const int 3)
// CHECK: (arg long (argend void) (const long 97)) (const int 4)) (const int 3)
// CHECK: Errors: none
