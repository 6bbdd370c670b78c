// The scanner's messages about malformed tokens, each at the line and column it concerns;
// the scan goes on after every one of them and the run ends with status 2. The same through
// the compiler, whose parser adds its own messages between them; its default C99 joins the
// literals of different kinds silently, so message 1282 is looked for in C89.

// RUN: not fescan %s 2>&1 | tr -s ' \n' ' ' > %t.err
// RUN: FileCheck --check-prefixes=CHECK,JOIN --input-file=%t.err %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s 2>&1 | tr -s ' \n' ' ' > %t.kv.err
// RUN: FileCheck --input-file=%t.kv.err %s
// RUN: not kvcstm8 --NCG --c89 --no_wrap_diagnostics %s 2>&1 | tr -s ' \n' ' ' > %t.c89.err
// RUN: FileCheck --check-prefix=JOIN --input-file=%t.c89.err %s

int bad_hex = 0x;
// CHECK: "{{.*}}scan-messages.c",[[@LINE-1]] Error[Pe022]: invalid hexadecimal number
float bad_exponent = 1e+;
// CHECK: ",[[@LINE-1]] Error[Pe166]: invalid floating constant
char empty = '';
// CHECK: ",[[@LINE-1]] Error[Pe025]: quoted string should contain at least one character
int stray = 3 ` 4;
// CHECK: ",[[@LINE-1]] Error[Pe007]: unrecognized token
int sharp = 1 # 2;
// CHECK: ",[[@LINE-1]] Error[Pe010]: "#" not expected here
/* a /* nested comment */
// CHECK: ",[[@LINE-1]] Warning[Pe009]: nested comment is not allowed
char *wide = "a" L"b" u"c";
// JOIN: ",[[@LINE-1]] Error[Pe1282]: string literals with different character kinds cannot be concatenated
int x\u0061;
// CHECK: ",[[@LINE-1]] Error[Pe967]: a universal character name cannot designate a character in the basic character set
char *open = "never closed;
// CHECK: ",[[@LINE-1]] Error[Pe008]: missing closing quote
#nothing
// CHECK: ",[[@LINE-1]] Error[Pe011]: unrecognized preprocessing directive
/* the end
// CHECK: ",[[@LINE-1]] Error[Pe006]: comment unclosed at end of file
