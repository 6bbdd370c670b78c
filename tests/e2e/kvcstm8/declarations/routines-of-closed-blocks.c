// A routine declared in blocks that have closed, then defined and declared again: every
// declaration names the one routine, and in C a later type that does not agree is 159.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s > %t.c 2>&1
// RUN: FileCheck --input-file=%t.c --check-prefix=C --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.cpp 2>&1
// RUN: FileCheck --input-file=%t.cpp --check-prefix=CPP --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

void first(void) { void shared(int); shared(1); }
void second(void) { { extern void shared(int); shared(2); } }
void shared(int x) { (void)x; }
void third(void) { void shared(int); shared(3); }
void fourth(void) { { void later(char); later(1); } { void later(char); later(2); } }
#ifndef __cplusplus
void fifth(void) { int mismatched(char); mismatched(1); }
long mismatched(char c) { return c; }
// C: routines-of-closed-blocks.c",[[# @LINE - 1]]  Error[Pe159]: declaration is incompatible with previous "mismatched" (declared at line [[# @LINE - 2]])
#endif
// CPP: Errors: none
