// The bit-fields of an automatic structure or a compound literal take values computed at run
// time, listed in order or designated: each is stored into its field when the object is made,
// after the constant part. A static initializer must give a bit-field an integer constant
// (661 for an address).
// RUN: goirc --no_wrap_diagnostics %s > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not="Internal error" --implicit-check-not=Error[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct header { unsigned sequence : 12; unsigned kind : 3; unsigned valid : 1; unsigned char length; };

unsigned char made(unsigned sequence, unsigned char kind) {
  struct header h = {sequence, kind, 1, 8};
  return (unsigned char)(h.sequence + h.kind + h.length);
}
// CHECK-LABEL: function made
// CHECK:      bitstore unsigned int var={{v[0-9]+}} off=0 bit=0 width=12 {{.*}} (load unsigned int var=v1
// CHECK:      bitstore unsigned int var={{v[0-9]+}} off=0 bit=12 width=3 {{.*}} (conv unsigned int flag=1 (load unsigned char var=v2

void designated(struct header *out, unsigned sequence) {
  *out = (struct header){.kind = 2, .sequence = sequence + 1, .valid = sequence != 0};
}
// CHECK-LABEL: function designated
// CHECK:      bitstore unsigned int var={{v[0-9]+}} off=0 bit=0 width=12 {{.*}} (add unsigned int (load unsigned int var=v2
// CHECK:      bitstore unsigned int var={{v[0-9]+}} off=0 bit=15 width=1
// CHECK:      Errors: none

#ifdef ERRORS
int somewhere;
struct header placed = {(unsigned)&somewhere};
// ERRORS: automatic-bit-field-initializers.c",[[# @LINE - 1]]  Error[Pe661]: expected an integer constant
#endif
