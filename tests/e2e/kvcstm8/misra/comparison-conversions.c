// MISRA C implicit conversions in comparisons: the compared operands are converted to their
// common type, so that is what each is measured against, and the comparison's own result is a
// truth value whatever the operands were.
// RUN: not kvcstm8 --NCG --misrac2004=10.1,10.2 --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

unsigned long ul;
unsigned char uc, ud;
int i, x;
long l;
float f;
double d;

void compare(void);
void compare(void)
{
  x = ul < i;
  // CHECK: comparison-conversions.c",[[@LINE-1]]  Error[Pm128]: illegal implicit conversion from underlying MISRA type "int" to "unsigned long"
  x = l > i;
  // CHECK: comparison-conversions.c",[[@LINE-1]]  Error[Pm129]: illegal implicit conversion from underlying MISRA type "int" to "long" in complex expression
  x = f == d;
  // CHECK: comparison-conversions.c",[[@LINE-1]]  Error[Pm133]: illegal implicit conversion from "float" to "double" in complex expression
  x = uc < ud;
  x = ul != ul;
  x = i <= 3;
}
// CHECK: Errors: 3
