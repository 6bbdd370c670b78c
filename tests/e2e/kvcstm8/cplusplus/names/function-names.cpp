// The function-name tokens in C++ routines: __FUNCTION__ is the plain name, __PRETTY_FUNCTION__
// the routine as declared with its qualified name (no return type for constructors). The array
// sizes in the messages count the characters of each name and its terminating null, each with
// the routine's memory as the type printer shows it: "__far_func int n::S::f(long) const" (35),
// "__far_func char n::S::g()" (26), "g" (2), "__far_func void plain(int, char *)" (35).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

namespace n {
struct S {
  int f(long x) const;
  static char g();
};
}  // namespace n

int n::S::f(long x) const {
  int *pretty = &__PRETTY_FUNCTION__;
  // CHECK: function-names.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char const (*)[35]" cannot be used to initialize an entity of type "int *"
  return 0;
}
char n::S::g() {
  int *pretty = &__PRETTY_FUNCTION__;
  // CHECK: function-names.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char const (*)[26]" cannot be used to initialize an entity of type "int *"
  int *plain_name = &__FUNCTION__;
  // CHECK: function-names.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char const (*)[2]" cannot be used to initialize an entity of type "int *"
  return 0;
}
void plain(int a, char *b) {
  int *pretty = &__PRETTY_FUNCTION__;
  // CHECK: function-names.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char const (*)[35]" cannot be used to initialize an entity of type "int *"
}
