// A class defined in a parameter of a member's declarator completes while its enclosing class is
// still open: its member bodies wait with the enclosing class's (they were parsed at once, taking
// the enclosing class's queued bodies with them, and an assertion ended the unit). The definition
// there is refused (255), as in a member function's parameters.
// RUN: not kvcstm8 --NCG --c++ --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

class Device {
  int ready() { return 1; }
  int (*handler)(struct Event { int code; int twice() { return 2 * code; } } e);
  // CHECK: defined-in-member-declarators.cpp",[[@LINE-1]]  Error[Pe255]: type definition is not allowed
  int (*other)(struct Note { int n; } n);
  // CHECK: defined-in-member-declarators.cpp",[[@LINE-1]]  Error[Pe255]: type definition is not allowed
public:
  int poll() { return ready(); }
};
int use(Device& d) { return d.poll(); }
// CHECK: Errors: 2
