// A member selected from a packed structure takes the packed attribute: reading, writing and
// taking the address of one go through the front end without messages.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --enable_gnu_compatibility %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

struct __attribute__((packed)) record { char tag; int value; };

int read_value(struct record *r) { return r->value; }
void write_value(struct record *r, int v) { r->value = v; }
int tag_of(struct record r) { return r.tag; }

// CHECK: Errors: none
