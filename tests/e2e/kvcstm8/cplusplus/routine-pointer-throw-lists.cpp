// A redeclared variable or static data member that points to routines (a pointer, a reference,
// a pointer to member function) keeps the throw list of the routines it points to: a different
// list draws 536 with the types as notes, an omitted one 541, an added one 536. Without
// exceptions the lists are not compared.
// RUN: not kvcstm8 --NCG --c++ --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ %s
// RUN: kvcstm8 --NCG --c++ --no_exceptions --no_wrap_diagnostics %s -o /dev/null > %t.off 2>&1
// RUN: FileCheck --check-prefix=OFF --input-file=%t.off %s
// OFF: Errors: none

extern void (*same)() throw(int);
void (*same)() throw(int);
extern void (&ref)() throw();
extern void (&ref)() throw();
extern int* plain;
int* plain;

extern void (*changed)() throw(int);
void (*changed)() throw(char);
// CHECK: throw-lists.cpp",[[@LINE-1]]  Error[Pe536]: exception specification is incompatible with that of previous variable "changed" (declared at line {{[0-9]+}})
// CHECK-NEXT: previously omitted: "char"
// CHECK-NEXT: previously specified but omitted here: "int"
extern void (*omitted)() throw();
void (*omitted)();
// CHECK: throw-lists.cpp",[[@LINE-1]]  Error[Pe541]: omission of exception specification is incompatible with previous variable "omitted"
extern void (*added)();
void (*added)() throw();
// CHECK: throw-lists.cpp",[[@LINE-1]]  Error[Pe536]: exception specification is incompatible with that of previous variable "added"

struct timer {
  static void (*on_tick)() throw();
  static void (timer::*step)() throw(int);
  static void (*on_stop)();
  void run();
};
void (*timer::on_tick)() throw() = 0;
void (timer::*timer::step)() throw(char) = 0;
// CHECK: throw-lists.cpp",[[@LINE-1]]  Error[Pe536]: exception specification is incompatible with that of previous member "timer::step"
void (*timer::on_stop)() throw(int) = 0;
// CHECK: throw-lists.cpp",[[@LINE-1]]  Error[Pe536]: exception specification is incompatible with that of previous member "timer::on_stop"
// CHECK: Errors: 5
