// The tokens of a recognised pragma are checked as any other source text: a constant too large
// or an unclosed string in them is reported where it stands. An unrecognised pragma's text
// and a pragma in a skipped group are never looked at.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1 || true
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

int sum(int n) {
  int s = 0;
#pragma unroll=0x100000000000000000
// CHECK: pragma-token-messages.c",[[@LINE-1]]  Error[Pe023]: integer constant is too large
  for (int i = 0; i < n; i++) s += i;
  return s;
}
#pragma message("unclosed
// CHECK: pragma-token-messages.c",[[@LINE-1]]  Error[Pe008]: missing closing quote
// CHECK: pragma-token-messages.c",[[@LINE-2]]  Error[Pa040]: expected a string literal
#pragma no_such_pragma 0x100000000000000000 "unclosed
// CHECK: pragma-token-messages.c",[[@LINE-1]]  Warning[Pe161]: unrecognized #pragma
#if 0
#pragma unroll=0x100000000000000000
#endif
