// The target pragmas bound to the next declaration: a location, a data alignment, type and
// object attributes, interrupt vectors and required entities reach what it declares; one
// pragma of each kind is used (further ones are reported); a pragma that does not suit the
// declaration is rejected when the declaration ends.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -e %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

#pragma location=0x100
int placed;
int placed @ 0x100;
int placed @ 0x200;
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Error[Pe654]: declaration modifiers are incompatible with previous declaration
#pragma location=0x110
#pragma location=0x120
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Warning[Pa022]: more than one #pragma locate active for this declaration
int twice;
#pragma location=0x130
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Warning[Pa025]: location specified using #pragma location is different from that specified here
int own @ 0x140;

#pragma data_alignment=4
int aligned;
#pragma data_alignment=8
extern int aligned;
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Warning[Pa063]: data alignment (8) is different from previous declaration (4)
#pragma data_alignment=3
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Error[Pa061]: invalid data alignment value
int odd;
#pragma data_alignment=-4
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Error[Pa062]: expected a non-negative integer constant
int negative;
#pragma data_alignment=2
#pragma data_alignment=4
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Warning[Pa060]: more than one pragma of this kind active for this declaration
int two_alignments;

#pragma type_attribute=__far
int far_object;
extern __near int far_object;
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Error[Pe159]: declaration is incompatible with previous "far_object" (declared at line [[@LINE-2]])
#pragma type_attribute=__no_init
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Error[Pa048]: object attribute not allowed
int h;
#pragma type_attribute=__interrupt
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Error[Pa002]: the type attribute "__interrupt" is not allowed on this declaration
int not_a_routine;
#pragma object_attribute=__no_init
int initialized = 1;
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Warning[Pa034]: initialized variable can not have __no_init attribute, discarded
#pragma object_attribute=__far
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Error[Pa072]: memory attribute not allowed
int i;
#pragma object_attribute=__interrupt
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Error[Pa129]: type attribute not allowed
int j;
#pragma object_attribute=__ramfunc
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Warning[Pa027]: expected data object attributes from #pragma object_attribute
int k;

// Every declaration of a routine may give its vectors; they must be the same.
#pragma vector=3, 4
__interrupt void isr(void);
#pragma vector=4, 3
__interrupt void isr(void) {}
__interrupt void isr(void);
#pragma vector=4
__interrupt void isr(void);
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "__interrupt void isr(void)" (declared at line [[#@LINE-4]])
// A definition whose vector differs names the earlier declaration, not itself.
#pragma vector=8
__interrupt void late(void);
#pragma vector=9
__interrupt void late(void) {}
// CHECK: declaration-pragmas.c",[[#@LINE-1]]  Error[Pe147]: declaration is incompatible with "__interrupt void late(void)" (declared at line [[#@LINE-3]])
#pragma vector=5
#pragma vector=6
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Warning[Pa023]: more than one #pragma vector active for this declaration
__interrupt void other(void);
#pragma vector=7
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Warning[Pe609]: this kind of pragma may not be used here
int not_vectored;

#pragma required=placed, isr
int keeps_two;
#pragma required=placed,,isr
int an_empty_item_ends_the_list;
#pragma required=keeps_two
extern int declared_only;
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Error[Pa052]: #pragma "required" can only be used on a definition
#pragma required=1+2
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Warning[Pa051]: not a function or a variable
int not_an_entity;

#pragma function_effects=no_state, no_read(1), returns 1
int pure_twice(int x);
#pragma call_graph_root="task"
void task_entry(void);
#pragma function_effects=no_errno
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Warning[Pa065]: pragma "function_effects" (at line [[@LINE-1]]) may not be used here
int not_a_function;

void body(void) {
#pragma data_alignment=2
  static int local_static;
#pragma location=0x150
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Warning[Pe609]: this kind of pragma may not be used here
  int automatic = local_static;
  (void)automatic;
}

// The old default pragmas and the segment pragmas are not accepted by this target.
#pragma function=__far_func
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Warning[Pa006]: old unsupported #pragma encountered
#pragma memory=__far
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Warning[Pa006]: old unsupported #pragma encountered
#pragma dataseg=DATA
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Warning[Pa006]: old unsupported #pragma encountered

#pragma public_equ="VALUE", 0x1234
#pragma public_equ="NOT_CONSTANT", placed
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Error[Pe028]: expression must have a constant value
#pragma public_equ=VALUE, 1
// CHECK: declaration-pragmas.c",[[@LINE-1]]  Error[Pe1038]: expected a string literal
// CHECK: Errors: 13
