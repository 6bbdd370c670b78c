// A source file run through kvcstm8 reaches the front end's entry, which stops at its first
// missing neighbour with an internal error naming it (status 3, no summary), with and without
// code generation.

// RUN: kvcstm8 %s > %t.out 2> %t.err; test $? = 3
// RUN: FileCheck --input-file=%t.err %s
// RUN: not grep -q Errors: %t.out
// RUN: kvcstm8 --NCG %s > %t.ncg.out 2> %t.ncg.err; test $? = 3
// RUN: FileCheck --input-file=%t.ncg.err %s
// CHECK: Internal error: [Front end]: pa_symbol_abi_mode: not built yet

int main(void) { return 0; }
