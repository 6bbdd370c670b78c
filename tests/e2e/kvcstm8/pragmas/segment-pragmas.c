// Segments and sections declared by pragma: a repetition that agrees in memory, qualifiers,
// attributes and alignment is quiet, one that differs names the first declaration; the
// alignment must be a power of two and the name a string literal.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -e %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

#pragma segment="FAR_DATA" __far 4
#pragma section="CONSTANTS" const
#pragma section="PLAIN"
#pragma segment="FAR_DATA" __far 4
#pragma section="CONSTANTS" const

#pragma segment="FAR_DATA" __near 4
// CHECK: segment-pragmas.c",[[@LINE-1]]  Error[Pa054]: incompatible with previous segment/section declaration at line 7
#pragma segment="FAR_DATA" __far
// CHECK: segment-pragmas.c",[[@LINE-1]]  Error[Pa054]: incompatible with previous segment/section declaration at line 7
#pragma section="CONSTANTS" volatile
// CHECK: segment-pragmas.c",[[@LINE-1]]  Error[Pa054]: incompatible with previous segment/section declaration at line 8

#pragma segment="ODD" 3
// CHECK: segment-pragmas.c",[[@LINE-1]]  Error[Pa061]: invalid data alignment value
#pragma segment=UNQUOTED
// CHECK: segment-pragmas.c",[[@LINE-1]]  Error[Pe1038]: expected a string literal

int x;
// CHECK: Errors: 5
