// A string literal's characters are const in C++, yet the literal itself still initializes,
// is assigned to and is passed as a pointer to plain char (also parenthesized, also when the
// call is overloaded). Only the literal does: a pointer to const char stays 144, and a literal
// does not become a pointer to unsigned char. In C the literal's plain characters also reach
// a pointer to signed or unsigned char without a message.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics -DC_MODE %s > %t.c.out 2>&1
// RUN: FileCheck --check-prefix=C --input-file=%t.c.out %s

#ifdef C_MODE
unsigned char *bytes = "abc";
signed char *signed_bytes = "abc";
// C: Errors: none
// C-NEXT: Warnings: none
#else
char *name = "abc";
void put(char *text);
void over(char *text);
void over(int value);
char *uses(char *kept) {
  put("x");
  over("y");
  kept = "z";
  char *local = ("w");
  put(local);
  return kept;
}
unsigned char *bytes = "abc";
// CHECK: string-literal-pointers.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char const *" cannot be used to initialize an entity of type "unsigned char *"
const char *constant = "k";
char *dropped = constant;
// CHECK: string-literal-pointers.cpp",[[# @LINE - 1]]  Error[Pe144]: a value of type "char const *" cannot be used to initialize an entity of type "char *"
#endif
