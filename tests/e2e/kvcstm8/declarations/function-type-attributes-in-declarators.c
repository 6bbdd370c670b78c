// A type attribute written after the type specifier is first tested against that type: a function
// attribute on `void` is Pa002. As an error it makes the type specifier the error type; let pass
// as a warning it leaves `void` as written (before, the C++ lowering met the error type). The
// routine the declarator makes takes the attribute all the same (each declarator of the list).
// Inside the parentheses of a declarator, attributes before the "*" qualify what the pointer
// points to.
// RUN: kvcstm8 --NCG -e --no_wrap_diagnostics %s -o %t.o > %t.out 2>&1 || true
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG -e --no_wrap_diagnostics -DSTRICT %s -o %t.strict.o > %t.strict 2>&1
// RUN: FileCheck --check-prefix=STRICT --input-file=%t.strict --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG -e --c++ --no_wrap_diagnostics -DDEFINITIONS %s -o %t.cpp.o > %t.cpp 2>&1
// RUN: FileCheck --check-prefix=DEFINITIONS --input-file=%t.cpp --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

#ifdef STRICT
void __interrupt alone(void);
// STRICT: declarators.c",[[@LINE-1]]  Error[Pa002]: the type attribute "__interrupt" is not allowed on this declaration
// STRICT: Errors: 1
#elif defined(DEFINITIONS)
#pragma diag_warning=Pa002
void __interrupt isr() {}
// DEFINITIONS: declarators.c",[[@LINE-1]]  Warning[Pa002]: the type attribute "__interrupt" is not allowed on this declaration
__interrupt void tick(void);
void __interrupt tick(void) {}
// DEFINITIONS: declarators.c",[[@LINE-1]]  Warning[Pa002]: the type attribute "__interrupt" is not allowed on this declaration
void (__interrupt *handler)(void) = tick;
void use(void) { handler(); }
// DEFINITIONS: Errors: none
#else
#pragma diag_warning=Pa002

__interrupt void both(void);
void plain(void);
void __interrupt plain(void);
// CHECK: declarators.c",[[@LINE-1]]  Warning[Pa002]: the type attribute "__interrupt" is not allowed on this declaration
// CHECK: declarators.c",[[@LINE-2]]  Error[Pe147]: declaration is incompatible with "__far_func void plain(void)" (declared at line [[@LINE-3]])

#pragma vector=5
void __interrupt timer(void) {}
// CHECK: declarators.c",[[@LINE-1]]  Warning[Pa002]: the type attribute "__interrupt" is not allowed on this declaration

void __interrupt first(void), second(void);
// CHECK: declarators.c",[[@LINE-1]]  Warning[Pa002]: the type attribute "__interrupt" is not allowed on this declaration

void (__interrupt *handler)(void);
__interrupt void (*prefixed)(void);
// CHECK: declarators.c",[[@LINE-1]]  Warning[Pa002]: the type attribute "__interrupt" is not allowed on this declaration
int (__far *row)[3];
void (__far *far_code)(void);
// CHECK: declarators.c",[[@LINE-1]]  Error[Pa041]: the type attribute "__far" is not allowed on function types
void __far far_result(void);

void __interrupt table[2](void);
// CHECK: declarators.c",[[@LINE-1]]  Warning[Pa002]: the type attribute "__interrupt" is not allowed on this declaration
// CHECK: declarators.c",[[@LINE-2]]  Error[Pe088]: array of functions is not allowed
void __interrupt twice(void)(void);
// CHECK: declarators.c",[[@LINE-1]]  Warning[Pa002]: the type attribute "__interrupt" is not allowed on this declaration
// CHECK: declarators.c",[[@LINE-2]]  Error[Pe090]: function returning function is not allowed

void show(void) {
  char c;
  c = both;
// CHECK: declarators.c",[[@LINE-1]]  Error[Pe513]: a value of type "__far_func __interrupt void (*)(void)" cannot be assigned to an entity of type "char"
  c = second;
// CHECK: declarators.c",[[@LINE-1]]  Error[Pe513]: a value of type "__far_func __interrupt void (*)(void)" cannot be assigned
  c = handler;
// CHECK: declarators.c",[[@LINE-1]]  Error[Pe513]: a value of type "__huge_func __interrupt void (*)(void)" cannot be assigned
  c = prefixed;
// CHECK: declarators.c",[[@LINE-1]]  Error[Pe513]: a value of type "__huge_func void (*)(void)" cannot be assigned
  c = row;
// CHECK: declarators.c",[[@LINE-1]]  Error[Pe513]: a value of type "int __far (*)[3]" cannot be assigned
  c = far_result;
// CHECK: declarators.c",[[@LINE-1]]  Error[Pe513]: a value of type "__far_func void __far (*)(void)" cannot be assigned
  (void)c;
}
#endif
