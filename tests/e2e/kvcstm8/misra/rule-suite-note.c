// With the verbose MISRA C option the rules of the active suite are listed once, before the
// unit's messages, as plain lines; without it, or without a suite, nothing is listed.
// RUN: kvcstm8 --NCG --misrac_verbose --misrac2004=5.1,8.1 --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out %s
// RUN: kvcstm8 --NCG --misrac2004=5.1,8.1 %s > %t.quiet 2>&1
// RUN: FileCheck --check-prefix=QUIET --input-file=%t.quiet %s
// RUN: kvcstm8 --NCG --misrac_verbose %s > %t.none 2>&1
// RUN: FileCheck --check-prefix=QUIET --input-file=%t.none %s

// CHECK: {{^}}  Enabled MISRA C 2004 rules: 5.1 8.1{{$}}
// CHECK-NEXT: {{^}}  Checked MISRA C 2004 rules: 5.1 8.1{{$}}
// CHECK-NOT: MISRA C 2004 rules
// QUIET-NOT: MISRA C 2004 rules

static int counter;
int next(void);
int next(void) { return ++counter; }
