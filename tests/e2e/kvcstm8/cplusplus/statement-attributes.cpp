// Standard attributes before a statement (C++0x attribute syntax): before a declaration they are
// its leading list and belong to what it declares; before a label, to the label; before any
// other statement, to the statement. Each is checked as attributes are where they stand. Before,
// the compilation stopped at the first of them.
// RUN: not kvcstm8 --NCG --c++0x --no_wrap_diagnostics %s -o %t.o > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int run(int a) {
  [[noreturn]] void halt();
  [[noreturn]] int count = 0;
// CHECK: statement-attributes.cpp",[[@LINE-1]]  Error[Pe1835]: attribute "noreturn" does not apply here
  [[noreturn]] again:
// CHECK: statement-attributes.cpp",[[@LINE-1]]  Error[Pe1835]: attribute "noreturn" does not apply here
  ++count;
  [[carries_dependency]] { ++count; }
// CHECK: statement-attributes.cpp",[[@LINE-1]]  Error[Pe1835]: attribute "carries_dependency" does not apply here
  [[vendor::hint]] if (count < a) goto again;
// CHECK: statement-attributes.cpp",[[@LINE-1]]  Warning[Pe1097]: unknown attribute "hint"
  switch (a) {
  [[vendor::hint]] case 1: return count;
// CHECK: statement-attributes.cpp",[[@LINE-1]]  Warning[Pe1097]: unknown attribute "hint"
  }
  [[vendor::hint]];
// CHECK: statement-attributes.cpp",[[@LINE-1]]  Warning[Pe1097]: unknown attribute "hint"
  if (a < 0) halt();
  return count;
}
// CHECK: Errors: 3
