// Exception specifications of function declarators: read with exceptions on (535 for a type
// named twice, 70 for throw(void); in strict mode 833 for a pointer to an incomplete class) and
// given to the routine type; 552 where a declarator may not carry one (a typedef), a warning
// with exceptions off, where the list is read and dropped. The first line's error keeps the unit
// in the front end to its end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --remarks %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --check-prefixes=CHECK,ON,REMARKS --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --strict %s > %t.strict 2>&1
// RUN: FileCheck --input-file=%t.strict --check-prefixes=CHECK,ON,STRICT --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.ec 2>&1
// RUN: FileCheck --input-file=%t.ec --check-prefixes=CHECK,OFF --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int bad(void) const;
// CHECK: cplusplus-exception-specifications.cpp",13  Error[Pe1670]
struct Fault { };
struct Later;
void stop() throw();
void report() throw(int, Fault, int);
// REMARKS: cplusplus-exception-specifications.cpp",18  Remark[Pe535]: redundant type in exception specification
void none() throw(void);
// ON: cplusplus-exception-specifications.cpp",20  Error[Pe070]: incomplete type is not allowed
void later() throw(Later *);
// STRICT: cplusplus-exception-specifications.cpp",22  Error[Pe833]: pointer or reference to incomplete type is not allowed
typedef void (*Handler)() throw(int);
// ON: cplusplus-exception-specifications.cpp",24  Error[Pe552]: exception specification is not allowed
// OFF: cplusplus-exception-specifications.cpp",24  Warning[Pe552]: exception specification is not allowed
void stop() throw() { }
