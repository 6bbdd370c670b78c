// A message pragma prints its text as a line of its own, in source order, wherever it stands;
// one in a skipped group prints nothing, and the compilation goes on without a diagnostic.
// RUN: kvcstm8 --NCG %s > %t.out 2> %t.err
// RUN: FileCheck --input-file=%t.out %s
// RUN: FileCheck --check-prefix=DIAG --input-file=%t.err --allow-empty %s

#pragma message("at file scope")
// CHECK: {{^}}at file scope{{$}}
int x;
#if 0
#pragma message("skipped")
#endif
// CHECK-NOT: skipped
void f(void) {
#pragma message("inside a function")
// CHECK-NEXT: {{^}}inside a function{{$}}
}
_Pragma("message(\"from an operator\")")
// CHECK-NEXT: {{^}}from an operator{{$}}
// CHECK: Errors: none
// DIAG-NOT: {{.}}
