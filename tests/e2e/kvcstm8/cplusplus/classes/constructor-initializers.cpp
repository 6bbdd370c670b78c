// Objects of classes with constructors initialized by a parenthesized list (`T x(a, b);`): the
// constructor the values select builds the object, at namespace scope, in a block and for a
// local static alike; 289 when none takes them. The first line's error keeps the unit in the
// front end to its end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int bad(void) const;
// CHECK: constructor-initializers.cpp",8  Error[Pe1670]
class Timer {
public:
  Timer(int ticks) : count(ticks) { }
  Timer() : count(0) { }
  Timer(int ticks, int scale) : count(ticks * scale) { }
  ~Timer() { }
  int count;
};
Timer one(1);
Timer two(2, 3);
const Timer fixed(4);
Timer three(1, 2, 3);
// CHECK: constructor-initializers.cpp",21  Error[Pe289]: no instance of constructor "Timer" matches the argument list
int f() {
  Timer local(5);
  static Timer once(6);
  return local.count;
}
// CHECK: Warning[Pe177]: variable "once" was declared but never referenced
