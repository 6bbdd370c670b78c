// Faults of assembler statements with operands are errors at the statement or the operand, and
// the compilation goes on to the next: a reference past the operands (Be029), one of no known
// form (Be030), a memory operand whose value is in no memory (Be027 at the operand, naming its
// constraint); two outputs that both need A cannot be allocated (Be027, then Be028 at the
// statement ends the function's code). The front end refuses a letter STM8 does not place and
// one of the wrong width.
// RUN: kvcstm8 --no_wrap_diagnostics %s -o %t.o > %t.out 2>&1; test $? = 2
// RUN: FileCheck --input-file=%t.out %s --implicit-check-not=Error[ --implicit-check-not="Internal error"
// RUN: kvcstm8 --no_wrap_diagnostics -DBOTH_IN_A %s -o %t.a.o > %t.a 2>&1; test $? = 2
// RUN: FileCheck --check-prefix=BOTH --input-file=%t.a %s --implicit-check-not=Error[ --implicit-check-not="Internal error"
// RUN: kvcstm8 --no_wrap_diagnostics -DLETTERS %s -o %t.l.o > %t.l 2>&1; test $? = 2
// RUN: FileCheck --check-prefix=LETTERS --input-file=%t.l %s --implicit-check-not=Error[

unsigned char g = 5;

#if defined(BOTH_IN_A)
unsigned char both(void) {
  unsigned char p, q;
  asm("ld a,#1" : "=a"(p), "=a"(q));
  // BOTH: messages.c",[[@LINE-1]]  Error[Be027]: inline assembler operand has impossible constraints (could not find an available register in register set a)
  // BOTH: messages.c",[[@LINE-2]]  Fatal error[Be028]: inline assembler statement has impossible constraints
  return p + q;
}
#elif defined(LETTERS)
unsigned int w;
void letters(void) {
  asm("nop" : : "q"(g));
  // LETTERS: messages.c",[[@LINE-1]]  Error[Pa132]: unrecognized inline asm argument
  asm("nop" : : "x"(g));
  // LETTERS: messages.c",[[@LINE-1]]  Error[Pa132]: unrecognized inline asm argument
  asm("nop" : "=a"(w));
  // LETTERS: messages.c",[[@LINE-1]]  Error[Pa132]: unrecognized inline asm argument
}
#else
unsigned char faults(unsigned char v) {
  unsigned char r;
  asm("ld a,%2" : "=a"(r) : "r"(v));
  // CHECK: messages.c",[[@LINE-1]]  Error[Be029]: inline assembler statement has too few arguments
  asm("ld a,%.x" : "=a"(r) : "r"(v));
  // CHECK: messages.c",[[@LINE-1]]  Error[Be030]: unsupported inline assembler argument reference: %.x
  asm("ld a,%1" : "=a"(r) : "m"(g + 1));
  // CHECK: messages.c",[[@LINE-1]]  Error[Be027]: inline assembler operand has impossible constraints (could not find an available register in register set m)
  return r;
}
#endif
