// Assembler text outside functions: each asm declaration is kept for the unit, also one written
// among a struct's members (it belongs to the scope around the struct and adds no member; it
// stopped as unbuilt), and a faulty one is reported while the rest of the unit is read.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not=Internal %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -DBROKEN %s > %t.broken 2>&1
// RUN: FileCheck --check-prefix=BROKEN --input-file=%t.broken %s

asm("nop");
int counter;
asm("rim");
#ifdef BROKEN
asm(counter);
#endif
int next(void) { return ++counter; }
struct Port { unsigned char odr; asm("nop"); unsigned char idr; };
char port_size[sizeof(struct Port) == 2 ? 1 : -1];
int read(struct Port *port) {
  struct Local { char c; asm("rim"); } local = {1};
  return port->idr + local.c;
}

// CHECK: Errors: none
// BROKEN: asm-declarations.c",13  Error[Pe194]: expected an asm string
// BROKEN: Errors: 1
