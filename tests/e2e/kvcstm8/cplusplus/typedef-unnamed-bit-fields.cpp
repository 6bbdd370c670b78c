// A member typedef written as an unnamed bit-field declares no name (375); the width is read as
// a bit-field's and the class goes on. The typedef was looked up without a name and the front
// end crashed, a class naming itself as the type too. A static unnamed bit-field is no static
// member (80), and its width is read alike (it was entered as a member without a name).
// RUN: not kvcstm8 --NCG --c++ --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --ec++ --no_wrap_diagnostics %s > %t.ec.out 2>&1
// RUN: FileCheck --input-file=%t.ec.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Status { typedef unsigned char : 3, Bits; Bits mode; };
// CHECK: typedef-unnamed-bit-fields.cpp",[[# @LINE - 1]]  Error[Pe375]: declaration requires a typedef name
class Controller { typedef Controller : 2; int state; };
// CHECK: typedef-unnamed-bit-fields.cpp",[[# @LINE - 1]]  Error[Pe375]: declaration requires a typedef name
// CHECK: typedef-unnamed-bit-fields.cpp",[[# @LINE - 2]]  Error[Pe070]: incomplete type is not allowed

struct Padded { static int : 2; static unsigned : 0; int after; };
// CHECK: typedef-unnamed-bit-fields.cpp",[[# @LINE - 1]]  Error[Pe080]: a storage class may not be specified here
// CHECK: typedef-unnamed-bit-fields.cpp",[[# @LINE - 2]]  Error[Pe080]: a storage class may not be specified here

int mode_of(Status s, Padded p) { return s.mode + p.after; }
// CHECK: Errors: 5
