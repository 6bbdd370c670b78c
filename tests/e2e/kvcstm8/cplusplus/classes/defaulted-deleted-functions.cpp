// "= default" and "= delete" (C++0x): a deleted function is defined by its declaration and may
// not be used, by name or by a construct that calls it; "= default" is refused on anything but
// the special members the compiler could define. Plain C++ reads the forms as pure specifiers.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++0x %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.plain 2>&1
// RUN: FileCheck --check-prefix=PLAIN --input-file=%t.plain %s

struct Handle {
  Handle() = default;
// PLAIN: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe319]: a pure specifier is allowed only on a virtual function
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() = default;
  int id;
};

void take(int) = delete;
void take(long);

struct Fixed { Fixed() = delete; Fixed(int); };

void uses(Handle& h) {
  Handle copy(h);
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1776]: function "Handle::Handle(Handle const &)" (declared at line 12) cannot be referenced -- it is a deleted function
  take(1);
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1776]: function "take(int)" (declared at line 18) cannot be referenced -- it is a deleted function
  take(1L);
  Fixed f;
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1790]: the default constructor of "Fixed" is deleted
  Fixed g(2);
  Handle fresh;
}

struct Refused {
  Refused(int = 0) = default;
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1808]: this constructor cannot be defaulted
  Refused(const Refused&, int = 1) = default;
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1811]: a copy constructor with a default argument cannot be defaulted
  Refused& operator=(const Refused&) const = default;
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1806]: this assignment operator cannot be defaulted
  void reset() = default;
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1774]: "= default" can only appear on default constructors, copy constructors, copy assignment operators, and destructors
protected:
  ~Refused() = default;
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1821]: a function defaulted in its class must be public and not explicit
};

void later();
void later() = delete;
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1775]: a function may be deleted only on its first declaration
void idle() = default;
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1774]: "= default" can only appear on default constructors, copy constructors, copy assignment operators, and destructors
int main() = delete;
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1804]: function "main" cannot be deleted

struct Base { virtual void run(); virtual void stop() = delete; };
struct Derived : Base {
  void run() = delete;
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1788]: deleted function "Derived::run" overrides function "Base::run" (declared at line 57), which is not deleted
  void stop();
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1789]: function "Derived::stop", which is not deleted, overrides deleted function "Base::stop" (declared at line 57)
};

struct Peer;
void probe(const Peer&);
struct Peer {
  friend void reset(Peer&) = delete;
  friend void probe(const Peer&) = delete;
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1775]: a function may be deleted only on its first declaration
  friend Peer& assign(Peer&, const Peer&) = default;
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1779]: a function may not be defaulted in a friend declaration
};
void reset_peer(Peer& peer) { reset(peer); }
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1776]: function "reset(Peer &)" (declared at line 68) cannot be referenced -- it is a deleted function
void operator delete(void*) = delete;
// CHECK: defaulted-deleted-functions.cpp",[[#@LINE-1]]  Error[Pe1812]: a predeclared function cannot be deleted
// CHECK: Errors: 17
