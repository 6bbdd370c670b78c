// Statics defined without a value that hold a pointer to a data member, whose null is -1: the
// data spells the -1 out (zero bytes would make the pointer designate the member at offset 0).
// A declaration that defines nothing gets no data.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s 2>&1 | FileCheck --check-prefix=NCG %s

struct point {
  int x, y;
};
struct holder {
  int tag;
  int point::*chosen;
};
union either {
  int point::*member;
  int plain;
};
struct registry {
  static int point::*current;
};

int point::*selected;
holder held;
static int point::*pair_of[2];
either choice;
int point::*registry::current;
extern int point::*elsewhere;

int chosen_nothing() {
  static int point::*remembered;
  return (selected == 0) + (held.chosen == 0) + (pair_of[1] == 0) + (remembered == 0) + (elsewhere == 0);
}

// CHECK:      data selected
// CHECK-NEXT:   int short -1
// CHECK-NEXT: data held
// CHECK-NEXT:   int int 0
// CHECK-NEXT:   int short -1
// CHECK-NEXT: data pair_of
// CHECK-NEXT:   int short -1
// CHECK-NEXT:   int short -1
// CHECK-NEXT: data choice
// CHECK-NEXT:   int short -1
// CHECK-NEXT: data registry::_ZN8registry7currentE
// CHECK-NEXT:   int short -1
// CHECK-NEXT: data _ZZ14chosen_nothingvE10remembered
// CHECK-NEXT:   int short -1
// CHECK-NOT:  data elsewhere
// CHECK:      function _Z14chosen_nothingv()

// NCG: Errors: none
