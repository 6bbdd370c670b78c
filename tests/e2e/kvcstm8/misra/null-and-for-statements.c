// MISRA C: a null statement stands alone on its line (the 2004 rule lets a comment follow it
// after white space), and no floating operand appears in a for loop's controlling expression.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --misrac2004=14.3,13.4 %s > %t.2004 2>&1
// RUN: FileCheck --check-prefixes=CHECK,M2004 --input-file=%t.2004 --implicit-check-not=Error[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --misrac1998=54 %s > %t.1998 2>&1
// RUN: FileCheck --check-prefixes=CHECK,M1998 --input-file=%t.1998 --implicit-check-not=Error[ %s

void g(int a, float f, double d)
{
  int i;
  ;
  ; ;
  // CHECK-COUNT-2: ",[[@LINE-1]]  Error[Pm050]: a null statement shall only occur on a line by itself
  a++; ;
  // CHECK: ",[[@LINE-1]]  Error[Pm050]:
  ;   /* after white space */
  // M1998: ",[[@LINE-1]]  Error[Pm050]:{{.*}}(MISRA C 1998 rule 54)
  ;/* no white space before it */
  // CHECK: ",[[@LINE-1]]  Error[Pm050]:
  if (a) ;
  // M2004: ",[[@LINE-1]]  Error[Pm050]:{{.*}}(MISRA C 2004 rule 14.3)
  // M1998: ",[[@LINE-2]]  Error[Pm050]:
  for (i = 0; i < 3 && f < 2.0f; i++) { a++; }
  // M2004: ",[[@LINE-1]]  Error[Pm146]: the controlling expression of a 'for' statement shall not contain any objects of floating type
  for (i = 0; (float)i < 3; i++) { a++; }
  // M2004: ",[[@LINE-1]]  Error[Pm146]:
  for (i = 0; i < a; i++) { a++; }
  while (d > 1.0) { d = d / 2.0; }
}
