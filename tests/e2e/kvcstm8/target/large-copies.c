// No C object reaches the block moves' 65,535-byte limit: a struct of 65,536 bytes is refused
// at its declaration, as a source error and without an internal error, in every data model;
// the largest one the front end takes, 32,767 bytes, is copied by assignment.
// RUN: for m in small medium large; do not kvcstm8 --no_wrap_diagnostics --data_model=$m -DSIZE=65536 %s -o %t.o; done > %t.big.out 2>&1
// RUN: FileCheck --check-prefix=BIG --input-file=%t.big.out %s --implicit-check-not="Internal error" --implicit-check-not=Ta012
// BIG-COUNT-3: large-copies.c",[[@LINE+5]]  Error[Pe104]: struct or union is too large
// RUN: for m in small medium large; do kvcstm8 --no_wrap_diagnostics --data_model=$m -DSIZE=32767 %s -o %t.o || echo failed $m; done > %t.ok.out 2>&1
// RUN: FileCheck --check-prefix=OK --input-file=%t.ok.out %s --implicit-check-not=Error --implicit-check-not=failed
// OK-COUNT-3: Errors: none

struct block { char bytes[SIZE]; };
struct block to, from;
void copy(void) { to = from; }
