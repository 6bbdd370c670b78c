// Braced lists for aggregates whose parts need construction, in a function: array elements
// take their values through a converting constructor and the elements left out are built by
// the default constructor; a struct's member of such a class likewise. The unit compiles
// cleanly through the lowering.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out %s
// CHECK: Errors: none
// CHECK: Warnings: none

struct Gain {
  Gain(int g) : g(g) { }
  Gain() : g(1) { }
  int g;
};
struct Stage {
  Gain gain;
  int offset;
  Gain trim;
};
int apply(int x) {
  Gain table[4] = { 2, Gain(3) };
  Stage stage = { 5, 6 };
  return x * table[1].g + table[3].g + stage.offset + stage.trim.g;
}
