// GNU asm names after declarators: the assembler name of a variable or routine, the register of a
// register variable (this target knows only the extended-asm name "memory"), and what each
// declaration may not carry.
// RUN: not kvcstm8 --NCG --enable_gnu_compatibility --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int counter asm("_counter_sym");
int counter asm("_counter_sym");
int counter asm("_other_sym");
// CHECK: ",[[@LINE-1]]  Warning[Pe1306]: asm name ignored because it conflicts with a previous declaration
extern int f(void) asm("_f_entry");
int f(void) { return counter; }
typedef int t asm("x");
// CHECK: ",[[@LINE-1]]  Warning[Pe1117]: an asm name is ignored in a typedef
void g(void)
{
  register int r asm("memory");
  register int q asm("A");
  // CHECK: ",[[@LINE-1]]  Error[Pe1118]: unknown register name "A"
  int plain asm("p");
  // CHECK: ",[[@LINE-1]]  Warning[Pe1168]: an asm name is ignored on a non-register automatic variable
  static int s asm("_s_static") = 2;
  q = plain = 0;
  r = s + q + plain;
  (void)r;
}
int h(void) asm("one");
int h(void) asm("two");
// CHECK: ",[[@LINE-1]]  Warning[Pe1306]: asm name ignored because it conflicts with a previous declaration
int k(void) { return 0; }
int k(void) asm("late");
// CHECK: ",[[@LINE-1]]  Warning[Pe1609]: asm name ignored for previously defined entity
int m asm("memory");
// CHECK: ",[[@LINE-1]]  Error[Pe1364]: register names can only be used for register variables
int n asm(5);
// CHECK: ",[[@LINE-1]]  Error[Pe1038]: expected a string literal
register int mapped asm("memory") = 1;
// CHECK: ",[[@LINE-1]]  Error[Pe1559]: a variable with static storage duration allocated in a specific register cannot be declared with an initializer
// CHECK: Errors: 4
