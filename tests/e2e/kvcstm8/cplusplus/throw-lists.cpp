// Throw lists of function declarators: read with exceptions on (535 for a type
// named twice, 70 for throw(void); in strict mode 833 for a pointer to an incomplete class) and
// given to the routine type; 552 where a declarator may not carry one (a typedef), a warning
// with exceptions off, where the list is read and dropped. A redeclaration must allow what
// the earlier one allowed (536 with its notes after a colon, 541). The first line's error keeps the unit
// in the front end to its end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --remarks %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --check-prefixes=CHECK,ON,REMARKS --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --strict %s > %t.strict 2>&1
// RUN: FileCheck --input-file=%t.strict --check-prefixes=CHECK,ON,STRICT --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.ec 2>&1
// RUN: FileCheck --input-file=%t.ec --check-prefixes=CHECK,OFF --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int bad(void) const;
// CHECK: throw-lists.cpp",14  Error[Pe1670]
struct Fault { };
struct Later;
void stop() throw();
void report() throw(int, Fault, int);
// REMARKS: throw-lists.cpp",19  Remark[Pe535]: redundant type in exception specification
void none() throw(void);
// ON: throw-lists.cpp",21  Error[Pe070]: incomplete type is not allowed
void later() throw(Later *);
// STRICT: throw-lists.cpp",23  Error[Pe833]: pointer or reference to incomplete type is not allowed
typedef void (*Handler)() throw(int);
// ON: throw-lists.cpp",25  Error[Pe552]: exception specification is not allowed
// OFF: throw-lists.cpp",25  Warning[Pe552]: exception specification is not allowed
void stop() throw() { }
// A redeclaration must allow what the earlier declaration allowed (exceptions on).
void widened() throw(int);
void widened() throw(int, long);
// ON: throw-lists.cpp",31  Error[Pe536]: exception specification is incompatible with that of previous function "widened" (declared at line 30):{{$}}
// ON-NEXT: previously omitted: "long"
void nothing() throw();
void nothing() throw(int);
// ON: throw-lists.cpp",35  Error[Pe536]: {{.*}} (declared at line 34):{{$}}
// ON-NEXT: previously specified: no exceptions will be thrown
void dropped() throw(int);
void dropped();
// ON: throw-lists.cpp",39  Error[Pe541]: omission of exception specification is incompatible with previous function "dropped"
void added();
void added() throw(Fault);
// ON: throw-lists.cpp",42  Error[Pe536]: {{.*}} (declared at line 41){{$}}
void swapped() throw(int);
void swapped() throw(Fault);
// ON: throw-lists.cpp",45  Error[Pe536]: {{.*}} (declared at line 44):{{$}}
// ON-NEXT: previously omitted: "Fault"
// ON-NEXT: previously specified but omitted here: "int"
void reordered() throw(int, Fault);
void reordered() throw(Fault, int);
// A member function defined outside its class repeats the throw list of its declaration; the
// body runs under it.
struct Port {
  void open() throw();
  void send(int) throw(Fault, int);
  void close() throw(int);
  void flush();
};
void Port::open() throw() { }
void Port::send(int) throw(int, Fault) { }
void Port::close() { }
// ON: throw-lists.cpp",[[# @LINE - 1]]  Error[Pe541]: omission of exception specification is incompatible with previous function "Port::close"
void Port::flush() throw(int) { }
// ON: throw-lists.cpp",[[# @LINE - 1]]  Error[Pe536]: exception specification is incompatible with that of previous function "Port::flush" (declared at line 57){{$}}
