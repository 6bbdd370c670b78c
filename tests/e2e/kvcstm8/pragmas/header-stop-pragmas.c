// No precompiled header is made, so hdrstop and no_pch change nothing: the declarations around
// them compile, and their tokens are checked like those of any recognised pragma.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1 || true
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int before;
#pragma hdrstop
#pragma no_pch
int after = sizeof before;
#pragma hdrstop 0x100000000000000000
// CHECK: header-stop-pragmas.c",[[@LINE-1]]  Error[Pe023]: integer constant is too large
int last = ;
// CHECK: header-stop-pragmas.c",[[@LINE-1]]  Error[Pe029]: expected an expression
// CHECK: Errors: 2
