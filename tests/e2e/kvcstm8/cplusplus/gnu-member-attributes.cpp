// GNU attributes on the definition of a static data member, on a friend declaration and on a
// member function's declaration in its class reach the member and the routine (the first two
// stopped, the last was dropped): a use of any, deprecated so, draws 1215 (a member function
// called through an object or a pointer, by its qualified name, from another member, or its
// address taken).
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

struct probe {
  __attribute__((deprecated)) int get();
  static int count() __attribute__((deprecated));
  int fresh();
};
int read(probe* p, probe& r) {
  int (probe::*member)() = &probe::get;
// CHECK-DAG: member-attributes.cpp",[[@LINE-1]]  Warning[Pe1215]: function "probe::get" is deprecated
  return p->get() + r.get() + probe::count() + p->fresh() + (r.*member)();
// CHECK-DAG: member-attributes.cpp",[[@LINE-1]]  Warning[Pe1215]: function "probe::get" is deprecated
// CHECK-DAG: member-attributes.cpp",[[@LINE-2]]  Warning[Pe1215]: function "probe::get" is deprecated
// CHECK-DAG: member-attributes.cpp",[[@LINE-3]]  Warning[Pe1215]: function "probe::count" is deprecated
}
int probe::fresh() { return get(); }
// CHECK-DAG: member-attributes.cpp",[[@LINE-1]]  Warning[Pe1215]: function "probe::get" is deprecated
// CHECK: Warnings: 7
