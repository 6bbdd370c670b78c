// MISRA C: a basic arithmetic type is named only in a typedef that gives its size and
// signedness (1998 rule 13, 2004 rule 6.3), and `char` is written signed or unsigned (1998
// rule 14, a typedef included). Types named through a typedef, enums, structs and _Bool pass;
// parameters are checked as declarations are.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --misrac1998=13,14 %s > %t.1998 2>&1
// RUN: FileCheck --check-prefixes=CHECK,M1998 --input-file=%t.1998 --implicit-check-not=Error[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --misrac2004=6.3 %s > %t.2004 2>&1
// RUN: FileCheck --check-prefixes=CHECK,M2004 --input-file=%t.2004 --implicit-check-not=Error[ %s

typedef signed short int16_t;
typedef unsigned char uint8_t;
typedef char text_t;
// M1998: ",[[@LINE-1]]  Error[Pm012]: the type char shall always be declared as unsigned char or signed char (MISRA C 1998 rule 14)
int16_t counter;
uint8_t flags;
text_t letter;
enum mode { off, on } current;
struct pair { int16_t a, b; } point;
_Bool ready;

int plain;
// M1998: ",[[@LINE-1]]  Error[Pm011]: the basic types shall not be used directly - use typedefs that give the size and signedness (MISRA C 1998 rule 13)
// M2004: ",[[@LINE-2]]  Error[Pm011]: the basic types shall not be used directly - use typedefs that give the size and signedness (MISRA C 2004 rule 6.3)
unsigned long wide, *wider;
// CHECK: ",[[@LINE-1]]  Error[Pm011]:
char symbol;
// M1998: ",[[@LINE-1]]  Error[Pm012]:
// CHECK: ",[[@LINE-2]]  Error[Pm011]:
void store(int16_t value, float scale);
// CHECK: ",[[@LINE-1]]  Error[Pm011]:
void count(void) {
  double total;
// CHECK: ",[[@LINE-1]]  Error[Pm011]:
  int16_t n = 0;
  total = n;
  (void)total;
}
