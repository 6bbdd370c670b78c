// Accesses whose order C leaves undefined within one statement: an object modified twice,
// read and modified, or accessed as volatile more than once. The plain findings are warnings
// naming the object where one is behind the address; under MISRA C 2004 rule 12.2 the rule's
// texts replace them, and rule 12.13 reports increments beside another side effect.
// RUN: goirc --no_wrap_diagnostics --goir-passes=canonicalize %s -o %t.o > %t.plain 2>&1
// RUN: FileCheck --check-prefix=PLAIN --input-file=%t.plain --implicit-check-not=Warning[ --implicit-check-not=Error[ %s
// RUN: not goirc --no_wrap_diagnostics --misrac2004=12.2,12.13 --goir-passes=canonicalize %s -o %t.o > %t.misra 2>&1
// RUN: FileCheck --check-prefix=MISRA --input-file=%t.misra --implicit-check-not=Warning[ --implicit-check-not=Error[ %s

volatile int v;
int i, a[4], x, y, z;
struct F { unsigned p : 2; unsigned q : 2; } f;

void twice(void) { i = i++; }
// PLAIN: ",[[@LINE-1]]  Warning[Pa079]: undefined behavior: variable "i" (declared at line 11) (or a value reached by some form of indirection through it) is modified more than once without an intervening sequence point in this statement
// MISRA: ",[[@LINE-2]]  Error[Pm040]: variable "i" (declared at line 11) (or a value reached by some form of indirection through it) is modified more than once without an intervening sequence point in this statement - the value of an expression shall be the same under any order of evaluation that the standard permits (MISRA C 2004 rule 12.2)
// MISRA: ",[[@LINE-3]]  Error[Pm153]: the increment (++) and decrement (--) operators should be the only side-effect of an expression (MISRA C 2004 rule 12.13)

void nameless(void) { *(int*)0x100 = (*(int*)0x100)++; }
// PLAIN: ",[[@LINE-1]]  Warning[Pa078]: undefined behavior: an lvalue is modified more than once without an intervening sequence point in this statement
// MISRA: ",[[@LINE-2]]  Error[Pm039]: an lvalue is modified more than once without an intervening sequence point in this statement - the value
// MISRA: ",[[@LINE-3]]  Error[Pm153]

void index(void) { a[i] = i++; }
// PLAIN: ",[[@LINE-1]]  Warning[Pa081]: undefined behavior: the order of read and modification of variable "i" (declared at line 11) (or a value reached by some form of indirection through it) is undefined in this statement
// MISRA: ",[[@LINE-2]]  Error[Pm042]: the order of read and modification of variable "i"
// MISRA: ",[[@LINE-3]]  Error[Pm153]

int volatiles(void) { return v + v; }
// PLAIN: ",[[@LINE-1]]  Warning[Pa083]: undefined behavior: the order of volatile accesses to variable "v" (declared at line 10) (or a value reached by some form of indirection through it) is undefined in this statement
// MISRA: ",[[@LINE-2]]  Error[Pm044]: the order of volatile accesses to variable "v"

// The read of i is the value's operand; the two fields of one word do not overlap; the
// increment alone is the statement's only side effect.
void ordered(void) {
  i = i + 1;
  f.p = f.q = 1;
  y++;
}

void samefield(void) { f.p = f.p++; }
// PLAIN: ",[[@LINE-1]]  Warning[Pa079]: undefined behavior: variable "f"
// MISRA: ",[[@LINE-2]]  Error[Pm040]: variable "f"
// MISRA: ",[[@LINE-3]]  Error[Pm153]

void increments(void) {
  x = y++ + z++;
  x = y++;
}
// MISRA: ",[[@LINE-3]]  Error[Pm153]
// MISRA: ",[[@LINE-3]]  Error[Pm153]
