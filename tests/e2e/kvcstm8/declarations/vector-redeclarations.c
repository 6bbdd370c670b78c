// Each declaration of an interrupt routine may name its vectors again: the same vectors in any
// order agree, others make the declaration incompatible with the first one that named vectors,
// whose vectors stay (a later declaration repeating them agrees again). A declaration without
// vectors keeps the routine's.
// RUN: kvcstm8 --NCG -e --no_wrap_diagnostics %s > %t.out 2>&1 || true
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

#pragma vector=3,5
__interrupt void both(void);
#pragma vector=5,3
__interrupt void both(void);
__interrupt void both(void) {}

#pragma vector=7
__interrupt void seven(void);
#pragma vector=7,8
__interrupt void seven(void) {}
// CHECK: vector-redeclarations.c",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "__interrupt void seven(void)" (declared at line [[@LINE-3]])

#pragma vector=9
__interrupt void nine(void);
#pragma vector=10
__interrupt void nine(void);
// CHECK: vector-redeclarations.c",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "__interrupt void nine(void)" (declared at line [[@LINE-3]])
#pragma vector=9
__interrupt void nine(void) {}

#pragma vector=4
__interrupt void four(void) {}
__interrupt void four(void);
