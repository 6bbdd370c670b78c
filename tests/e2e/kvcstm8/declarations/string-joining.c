// Adjacent string literals join into one. C99 joins a plain literal with a wide one silently
// and the result is wide; C89 joins them too but with message 1282 as a discretionary error.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.c99 2>&1 || true
// RUN: FileCheck --check-prefix=C99 --input-file=%t.c99 --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: kvcstm8 --NCG --c89 --no_wrap_diagnostics %s > %t.c89 2>&1 || true
// RUN: FileCheck --check-prefix=C89 --input-file=%t.c89 --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

int plain_then_wide[sizeof("ab" L"c") == 4 * sizeof(L'x') ? 1 : -1];
// C89: string-joining.c",[[@LINE-1]]  Error[Pe1282]: string literals with different character kinds cannot be concatenated
int wide_then_plain[sizeof(L"a" "b" "c") == 4 * sizeof(L'x') ? 1 : -1];
// C89: string-joining.c",[[@LINE-1]]  Error[Pe1282]: string literals with different character kinds cannot be concatenated
int plain_only[sizeof("ab" "c") == 4 ? 1 : -1];
// C99: Errors: none
// C89: Errors: 2
