// The STM8 target's checks of declarations and calls. A located variable without a memory
// attribute takes the smallest memory its address lies in; one with an attribute must lie
// within it, and a refused placement is an illegal declaration. An __eeprom variable must be
// __no_init; __no_div_workaround and interrupt vectors (1 to 31) belong to interrupt functions.
// Calls from __ramfunc code that may leave RAM are warned about and the compilation goes on.
// RUN: kvcstm8 --NCG -e --no_wrap_diagnostics %s -o %t.o > %t.out 2>&1; test $? = 2
// RUN: FileCheck --input-file=%t.out %s --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error"
// RUN: not kvcstm8 --NCG -e --no_wrap_diagnostics --vregs 13 %s -o %t.o 2>&1 | FileCheck --check-prefix=VREGS %s
// RUN: not kvcstm8 --NCG -e --no_wrap_diagnostics --vregs 12 %s -o %t.o 2>&1 | FileCheck --check-prefix=NOVREGS %s
// VREGS: Error[Ta003]: Illegal value for --vregs option
// NOVREGS-NOT: --vregs

// Located variables take the memory of their address: the types in the messages show it.
__no_init int in_tiny @ 0x80;
__no_init int in_near @ 0x100;
__no_init int in_far @ 0x10000;
char* shows_tiny = &in_tiny;
// CHECK: checks.c",[[@LINE-1]]  Error[Pe144]: a value of type "int __tiny *" cannot be used to initialize an entity of type "char *"
char* shows_near = &in_near;
// CHECK: checks.c",[[@LINE-1]]  Error[Pe144]: a value of type "int *" cannot be used to initialize an entity of type "char *"
char __far* shows_far = &in_far;
// CHECK: checks.c",[[@LINE-1]]  Error[Pe144]: a value of type "int __far *" cannot be used to initialize an entity of type "char __far *"

__no_init __tiny int tiny_above_255 @ 0x100;
// CHECK: checks.c",[[@LINE-1]]  Error[Pa004]: illegal declaration
__no_init __tiny int tiny_at_255 @ 0xFF;
__no_init __near int near_at_ffff @ 0xFFFF;
__no_init __near int near_above_ffff @ 0x10000;
// CHECK: checks.c",[[@LINE-1]]  Error[Pa004]: illegal declaration

__eeprom int eeprom_initialized;
// CHECK: checks.c",[[@LINE-1]]  Error[Ta004]: __eeprom variable must be __no_init
__eeprom __no_init int eeprom_no_init;

#pragma vector = 0
__interrupt void vector_0(void) {}
// CHECK: checks.c",[[@LINE-1]]  Error[Ta001]: illegal vector specified. Valid range is 1 through 31
#pragma vector = 32
__interrupt void vector_32(void) {}
// CHECK: checks.c",[[@LINE-1]]  Error[Ta001]: illegal vector specified. Valid range is 1 through 31
#pragma vector = 1
__interrupt void vector_1(void) {}
#pragma vector = 31
__interrupt void vector_31(void) {}
#pragma vector = 5
void ordinary_with_vector(void);
// CHECK: checks.c",[[@LINE-1]]  Error[Ta002]: vectors are not allowed on this kind of function

__no_div_workaround void ordinary_without_workaround(void);
// CHECK: checks.c",[[@LINE-1]]  Error[Pa004]: illegal declaration
__no_div_workaround __interrupt void interrupt_without_workaround(void);

void f(void);
__ramfunc void in_ram(void);
__ramfunc void calls(void (*p)(void)) {
  p();
  // CHECK: checks.c",[[@LINE-1]]  Warning[Ta006]: Possible ROM access (<ptr>) from within a __ramfunc function
  f();
  // CHECK: checks.c",[[@LINE-1]]  Warning[Ta007]: Call to a non __ramfunc function (f) from within a __ramfunc function
  in_ram();
}
void from_rom(void (*p)(void)) {
  p();
  f();
}
// CHECK: Errors: 10
// CHECK: Warnings: 2
