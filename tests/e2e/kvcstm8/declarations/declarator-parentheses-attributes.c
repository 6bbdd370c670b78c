// Attributes written first inside the parentheses of a nested declarator. A memory or type
// attribute with no pointer operator after it qualifies the type the declarator ends up with
// at that point: the object itself, the array, or the routine (before, it was dropped). GNU
// attributes after the "(" belong to the declared entity or to the type made so far (before,
// the compilation stopped).
// RUN: not kvcstm8 --NCG -e --enable_gnu_compatibility --no_wrap_diagnostics %s -o %t.o > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int (__far cell);
int (__far row)[3];
int (__far grid[2]);
int *(__far pointer);
int ((__far deep));
void (__interrupt handler)(void);
void (__far code)(void);
// CHECK: parentheses-attributes.c",[[@LINE-1]]  Error[Pa041]: the type attribute "__far" is not allowed on function types

int (__attribute__((unused)) quiet);
int (__attribute__((mode(QI))) byte);
char sizes[sizeof byte == 1 ? 1 : -1];
int *(__attribute__((aligned(4))) aligned_pointer);
char alignment[__alignof__(aligned_pointer) == 4 ? 1 : -1];

void show(void) {
  int (__attribute__((unused)) unread);
  int ((__attribute__((unused)) unread_too));
  char c;
  c = &cell;
// CHECK: parentheses-attributes.c",[[@LINE-1]]  Warning[Pe513]: a value of type "int __far *" cannot be assigned to an entity of type "char"
  c = &row;
// CHECK: parentheses-attributes.c",[[@LINE-1]]  Warning[Pe513]: a value of type "int __far (*)[3]" cannot be assigned
  c = &grid;
// CHECK: parentheses-attributes.c",[[@LINE-1]]  Warning[Pe513]: a value of type "int __far (*)[2]" cannot be assigned
  c = &pointer;
// CHECK: parentheses-attributes.c",[[@LINE-1]]  Warning[Pe513]: a value of type "int *__far *" cannot be assigned
  c = &deep;
// CHECK: parentheses-attributes.c",[[@LINE-1]]  Warning[Pe513]: a value of type "int __far *" cannot be assigned
  c = handler;
// CHECK: parentheses-attributes.c",[[@LINE-1]]  Warning[Pe513]: a value of type "__far_func __interrupt void (*)(void)" cannot be assigned
  (void)c;
}
// CHECK: Errors: 1
