// Equal string literals are objects of their own, each under a local label of its own; a
// different literal keeps its plain label.
// RUN: kvcstm8 --no_wrap_diagnostics %s -o %t.o > %t.out 2>&1
// RUN: FileCheck --check-prefix=OUT --input-file=%t.out %s --implicit-check-not="Internal error"
// RUN: llvm-readelf -s %t.o > %t.symbols
// RUN: FileCheck --check-prefix=SYM --input-file=%t.symbols %s
// OUT: Errors: none
// SYM-DAG: LOCAL {{.*}} ?<Constant "hello">{{$}}
// SYM-DAG: LOCAL {{.*}} ?<Constant "hello">_1{{$}}
// SYM-DAG: LOCAL {{.*}} ?<Constant "hi">{{$}}
// SYM-DAG: GLOBAL {{.*}} first{{$}}
// SYM-DAG: GLOBAL {{.*}} second{{$}}

const char *first = "hello";
const char *second = "hello";
const char *other = "hi";
