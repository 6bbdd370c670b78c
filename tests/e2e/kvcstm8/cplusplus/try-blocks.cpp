// try blocks and their handlers: a handler that an earlier one leaves nothing to catch (532
// after a catch-all, 533 after a handler of the same type, of a public base class, or of a
// pointer to one), the handler types that cannot be caught, the operands that cannot be
// thrown, jumps into a try block (656) or a handler (548), a return in a handler of a
// constructor's function try block (954; a destructor's or another function's may return), and
// with exceptions off (--no_exceptions) 540 for every try and throw.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --check-prefixes=CHECK,ON --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --no_exceptions %s > %t.off 2>&1
// RUN: FileCheck --input-file=%t.off --check-prefixes=CHECK,OFF --implicit-check-not=Pe53 --implicit-check-not="Internal error" %s

struct B { virtual ~B(); };
struct D : B { };
struct P : private B { };
struct C { C(); C(const C&); ~C(); };
struct Later;
struct A { virtual void f() = 0; };

void masking() {
  try { } catch (B&) { } catch (D&) { } catch (P&) { }
  // ON: try-blocks.cpp",[[@LINE-1]]  Error[Pe533]: handler is potentially masked by previous handler for type "B &"
  // OFF: try-blocks.cpp",[[@LINE-2]]  Error[Pe540]: support for exception handling is disabled
  try { } catch (B*) { } catch (const D*) { } catch (D*) { }
  // ON: try-blocks.cpp",[[@LINE-1]]  Error[Pe533]: handler is potentially masked by previous handler for type "B *"
  try { } catch (C) { } catch (C&) { }
  // ON: try-blocks.cpp",[[@LINE-1]]  Error[Pe533]: handler is potentially masked by previous handler for type "C"
  try { } catch (const int&) { } catch (int) { } catch (long) { }
  // ON: try-blocks.cpp",[[@LINE-1]]  Error[Pe533]: handler is potentially masked by previous handler for type "int const &"
  try { } catch (...) { } catch (int) { }
  // ON: try-blocks.cpp",[[@LINE-1]]  Error[Pe532]: handler is masked by default handler
  try { } catch (...) { } catch (...) { }
  // ON: try-blocks.cpp",[[@LINE-1]]  Error[Pe532]: handler is masked by default handler
}

void handler_types() {
  try { } catch (Later) { } catch (Later*) { } catch (A) { } catch (A&) { } catch (void*) { }
  // ON: try-blocks.cpp",[[@LINE-1]]  Error[Pe070]: incomplete type is not allowed
  // ON: try-blocks.cpp",[[@LINE-2]]  Error[Pe833]: pointer or reference to incomplete type is not allowed
  // ON: try-blocks.cpp",[[@LINE-3]]  Error[Pe987]: abstract class type "A" is not allowed as catch type:
  try { } catch () { }
  // CHECK: try-blocks.cpp",[[@LINE-1]]  Error[Pe531]: handler requires an exception declaration
  try { }
  // CHECK: try-blocks.cpp",[[@LINE+1]]  Error[Pe530]: try block requires at least one handler
}

void throws(int n) {
  if (n == 1) throw (void)0;
  // ON: try-blocks.cpp",[[@LINE-1]]  Error[Pe601]: cannot throw an expression of type void
  // OFF: try-blocks.cpp",[[@LINE-2]]  Error[Pe540]: support for exception handling is disabled
  if (n == 2) throw (Later*)0;
  // ON: try-blocks.cpp",[[@LINE-1]]  Error[Pe1272]: cannot throw a pointer to an incomplete type
  if (n == 3) throw (void*)0;
  if (n == 4) throw;
  // OFF: try-blocks.cpp",[[@LINE-1]]  Error[Pe540]: support for exception handling is disabled
}


void work(int);
void jumps(int x) {
  // OFF: try-blocks.cpp",[[@LINE+5]]  Error[Pe540]: support for exception handling is disabled
  if (x) goto inside_try;
  // CHECK: try-blocks.cpp",[[@LINE-1]]  Error[Pe656]: transfer of control into a try block
  if (x > 1) goto inside_handler;
  // CHECK: try-blocks.cpp",[[@LINE-1]]  Error[Pe548]: transfer of control into an exception handler
  try {
  inside_try:
    work(1);
  } catch (...) {
  inside_handler:
    work(2);
  }
}

struct Part { Part(int); ~Part(); };
struct Whole {
  Part part;
  Whole(int);
  ~Whole();
};
Whole::Whole(int n) try : part(n) {
  work(n);
} catch (...) {
  if (n) return;
  // OFF: try-blocks.cpp",[[@LINE-4]]  Error[Pe540]: support for exception handling is disabled
  // CHECK: try-blocks.cpp",[[@LINE-2]]  Error[Pe954]: a return statement is not allowed in a handler of a function try block of a constructor
  return 1;
  // CHECK: try-blocks.cpp",[[@LINE-1]]  Error[Pe954]: a return statement is not allowed in a handler of a function try block of a constructor
}
Whole::~Whole() try {
  work(0);
} catch (...) {
  return;
}
int whole(int n) try {
  return n;
} catch (...) {
  return 0;
}
