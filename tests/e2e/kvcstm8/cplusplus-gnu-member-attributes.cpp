// GNU attributes on the definition of a static data member and on a friend declaration reach
// the member and the routine (each stopped): a use of either, deprecated so, draws 1215.
// RUN: kvcstm8 --NCG --c++ --enable_gnu_compatibility --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

struct timer {
  friend int elapsed() __attribute__((deprecated));
  static int ticks;
  static int spare;
};
int timer::ticks __attribute__((deprecated)) = 1;
int timer::spare __attribute__((unused)) = 2;
int elapsed();

int use() { return elapsed() + timer::ticks + timer::spare; }
// CHECK-DAG: member-attributes.cpp",[[@LINE-1]]  Warning[Pe1215]: member "timer::ticks" is deprecated
// CHECK-DAG: member-attributes.cpp",[[@LINE-2]]  Warning[Pe1215]: function "elapsed" is deprecated
// CHECK: Warnings: 2
