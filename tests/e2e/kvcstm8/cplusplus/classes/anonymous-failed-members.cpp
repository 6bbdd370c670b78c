// A member of an anonymous union or struct (extensions) whose declaration failed joins the
// enclosing scope only where its name is still free: beside a name taken already, the global
// operator delete the front end declares or a variable, it is left out without a second message,
// and the name goes on meaning what it meant.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -e %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct {
  void operator delete;
// CHECK: anonymous-failed-members.cpp",[[@LINE-1]]  Error[Pe501]: an operator name must be declared as a function
};
void release(int* p) { delete p; }

int level;
union { undefined_t level; };
// CHECK: anonymous-failed-members.cpp",[[@LINE-1]]  Error[Pe020]: identifier "undefined_t" is undefined
int read_level() { return level + 1; }

union { undefined_t count; };
// CHECK: anonymous-failed-members.cpp",[[@LINE-1]]  Error[Pe020]: identifier "undefined_t" is undefined
int read_count() { return count; }
// CHECK: Errors: 3
