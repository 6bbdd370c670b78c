// A routine declared in blocks that have closed, then defined and declared again: every
// declaration names the one routine, and a later type that does not agree is 159.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s > %t.c 2>&1
// RUN: FileCheck --input-file=%t.c --check-prefix=C --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.cpp 2>&1
// RUN: FileCheck --input-file=%t.cpp --check-prefix=CPP --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

void first(void) { void shared(int); shared(1); }
void second(void) { { extern void shared(int); shared(2); } }
void shared(int x) { (void)x; }
void third(void) { void shared(int); shared(3); }
void fourth(void) { { void later(char); later(1); } { void later(char); later(2); } }
// Another result with the same parameters is the one routine declared wrongly in both languages;
// in C++ other parameters make another overload.
void fifth(void) { int mismatched(char); mismatched(1); }
long mismatched(char c) { return c; }
// C: routines-of-closed-blocks.c",[[# @LINE - 1]]  Error[Pe159]: declaration is incompatible with previous "mismatched" (declared at line [[# @LINE - 2]])
// CPP: routines-of-closed-blocks.c",[[# @LINE - 2]]  Error[Pe159]: declaration is incompatible with previous "mismatched" (declared at line [[# @LINE - 3]])
void sixth(void) { { int blocks(char); } { long blocks(char); } }
// C: routines-of-closed-blocks.c",[[# @LINE - 1]]  Error[Pe159]: declaration is incompatible with previous "blocks" (declared at line [[# @LINE - 1]])
// CPP: routines-of-closed-blocks.c",[[# @LINE - 2]]  Error[Pe159]: declaration is incompatible with previous "blocks" (declared at line [[# @LINE - 2]])
#ifdef __cplusplus
void seventh(void) { int overload(char); overload(1); }
int overload(long c) { return (int)c; }
int overload(char c) { return c; }
#endif
