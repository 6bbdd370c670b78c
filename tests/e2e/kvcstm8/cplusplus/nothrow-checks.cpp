// With --check_nothrow, what could let an exception escape from a routine that must not throw
// (an empty exception specification, or main) is reported: a throw (Pa101 here, 2203), a try
// without a catch-all handler (Pa100, 2202). What throws inside a try body may be caught there;
// routines that may throw, and a unit without the option, are not checked.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --check_nothrow %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s 2>&1 | FileCheck --check-prefix=UNCHECKED %s
// UNCHECKED: Errors: none

int main() { throw 1; }
// CHECK: nothrow-checks.cpp",[[# @LINE - 1]]  Error[Pa101]: this throw would escape from a nothrow function

void quiet() throw();
void loud();
void calls_quiet() throw() { quiet(); }
void without_catch_all() throw() {
  try { loud(); throw 2; } catch (int) { }
  // CHECK: nothrow-checks.cpp",[[# @LINE - 1]]  Error[Pa100]: this try has no catch-all clause. This could permit an exception to escape from a nothrow function
}
void with_catch_all() throw() { try { loud(); } catch (...) { } }
void may_throw(bool fail) { if (fail) throw 3; try { loud(); } catch (int) { } }
void promises() throw() { throw 4; }
// CHECK: nothrow-checks.cpp",[[# @LINE - 1]]  Error[Pa101]
