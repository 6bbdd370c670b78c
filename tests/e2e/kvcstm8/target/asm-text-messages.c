// Faults in the text of assembler statements are the user's errors, reported at the statement
// in the C source: a line the assembler cannot read (Og006, once per line), a name nobody
// defines (Og005) and a label defined twice in one statement (Og011, found when the
// statement is placed, before anything is assembled). Each statement is reported on its own
// and the compilation goes on; no object is written.
// RUN: rm -f %t.o %t.t.o
// RUN: kvcstm8 --no_wrap_diagnostics %s -o %t.o > %t.out 2>&1; test $? = 2
// RUN: FileCheck --input-file=%t.out %s --implicit-check-not=Error[ --implicit-check-not="Internal error"
// RUN: kvcstm8 --no_wrap_diagnostics -DTWICE %s -o %t.t.o > %t.t 2>&1; test $? = 2
// RUN: FileCheck --check-prefix=TWICE --input-file=%t.t %s --implicit-check-not=Error[ --implicit-check-not="Internal error"
// RUN: test ! -e %t.o && test ! -e %t.t.o

#if defined(TWICE)
void twice(void) {
  asm("again: nop\n"
      "again: nop");
  // TWICE: messages.c",[[@LINE-2]]  Error[Og011]: Label "again" defined more than once in inline assembler statement
}
#else

void unreadable(void) {
  asm("nop");
  asm("bogus a,#1");
  // CHECK: messages.c",[[@LINE-1]]  Error[Og006]: Syntax error in inline assembly: "bogus a,#1"
}

void several(void) {
  asm("nop\n"
      "  jp nowhere\n"
      "  zz zz");
  // CHECK: messages.c",[[@LINE-3]]  Error[Og005]: Unknown symbol in inline assembly: "nowhere"
  // CHECK: messages.c",[[@LINE-4]]  Error[Og006]: Syntax error in inline assembly: "zz zz"
}

// CHECK: Errors: 3
#endif
