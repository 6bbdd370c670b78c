// The scanner's messages about malformed tokens, each at the line and column it concerns;
// the scan goes on after every one of them and the run ends with status 2. Through fescan
// until the compiler's translation-unit frame runs the front end.

// RUN: not fescan %s 2>&1 | tr -s ' \n' ' ' > %t.err
// RUN: FileCheck --input-file=%t.err %s

int bad_hex = 0x;
// CHECK: "{{.*}}scan-messages.c",8 Error[Pe022]: invalid hexadecimal number
float bad_exponent = 1e+;
// CHECK: ",10 Error[Pe166]: invalid floating constant
char empty = '';
// CHECK: ",12 Error[Pe025]: quoted string should contain at least one character
int stray = 3 $ 4;
// CHECK: ",14 Error[Pe007]: unrecognized token
int sharp = 1 # 2;
// CHECK: ",16 Error[Pe010]: "#" not expected here
/* a /* nested comment */
// CHECK: ",18 Warning[Pe009]: nested comment is not allowed
char *wide = "a" L"b" u"c";
// CHECK: ",20 Error[Pe1282]: string literals with different character kinds cannot be concatenated
int x\u0061;
// CHECK: ",22 Error[Pe967]: a universal character name may not name a character of the basic character set
char *open = "never closed;
// CHECK: ",24 Error[Pe008]: missing closing quote
#nothing
// CHECK: ",26 Error[Pe011]: unrecognized preprocessing directive
/* the end
// CHECK: ",28 Error[Pe006]: comment unclosed at end of file
