// Among a class's members, a declarator-id qualified by that very class drops the redundant
// qualifier (427, a warning; an error in strict mode) and declares the member as if written
// unqualified; another class's qualifier is still refused (283). Before, the own class's
// qualifier was 283 too and the member was not declared.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --strict -DSTRICT %s > %t.strict 2>&1
// RUN: FileCheck --check-prefix=STRICT --input-file=%t.strict --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

#ifdef STRICT
struct S { void S::f(); };
// STRICT: declarators.cpp",[[@LINE-1]]  Error[Pe427]: qualified name is not allowed in member declaration
#else
struct Other { void g(); };
struct Counter {
  Counter::Counter();
// CHECK: declarators.cpp",[[@LINE-1]]  Warning[Pe427]: qualified name is not allowed in member declaration
  int Counter::value;
// CHECK: declarators.cpp",[[@LINE-1]]  Warning[Pe427]: qualified name is not allowed in member declaration
  static int Counter::made;
// CHECK: declarators.cpp",[[@LINE-1]]  Warning[Pe427]: qualified name is not allowed in member declaration
  void Counter::step();
// CHECK: declarators.cpp",[[@LINE-1]]  Warning[Pe427]: qualified name is not allowed in member declaration
  void Other::g();
// CHECK: declarators.cpp",[[@LINE-1]]  Error[Pe283]: qualified name is not allowed
};
Counter::Counter() : value(0) { ++made; }
int Counter::made = 0;
void Counter::step() { ++value; }
int use() { Counter c; c.step(); return c.value + Counter::made; }
#endif
