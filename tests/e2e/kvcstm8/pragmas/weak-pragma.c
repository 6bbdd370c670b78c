// "#pragma weak name [= alias]" on a declared entity and on one declared later: an alias must
// name a defined entity and the weak name itself stays undefined; name and alias must be
// identifiers (aliases are reported at the end of the unit). An automatic variable of a
// remembered name is another entity.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

int counter_before = 1;
#pragma weak counter_before
#pragma weak handler_after
void handler_after(void) { }
#pragma weak counter_after
void user(void) { int counter_after = 2; (void)counter_after; }
int counter_after;

void real_handler(void) { }
#pragma weak handler_alias = real_handler
void handler_alias(void);

#pragma weak early_alias = nowhere
// CHECK-DAG: weak-pragma.c",[[@LINE-1]]  Error[Pe1152]: declaration aliased to undefined entity "nowhere"
void early_alias(void);
void defined_alias(void) { }
// CHECK-DAG: weak-pragma.c",[[@LINE-1]]  Error[Pe1154]: entity declared as alias cannot have definition
#pragma weak defined_alias = real_handler
#pragma weak 3
// CHECK-DAG: weak-pragma.c",[[@LINE-1]]  Error[Pe040]: expected an identifier
#pragma weak name = 4
// CHECK-DAG: weak-pragma.c",[[@LINE-1]]  Error[Pe040]: expected an identifier
// CHECK: Errors: 4
