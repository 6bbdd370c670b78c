// Members no other unit can define: a class in an unnamed namespace whose member function or
// static data member is used and defined nowhere is error 114, an unused static data member
// that is only declared is warning 177; a local class's member function that is called
// without a definition is error 329. Members defined in or after their class, members of
// classes other units can see, and uncalled members draw nothing.
// RUN: not kvcstm8 --NCG --c++ --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Warning[ --implicit-check-not=Error[ %s

namespace {
struct Hidden {
  void used();
  // CHECK-DAG: undefined-members.cpp",[[@LINE-1]]  Error[Pe114]: function "<unnamed>::Hidden::used" was referenced but not defined
  void never_called();
  void defined_inside() {}
  void defined_after();
  static int read;
  // CHECK-DAG: undefined-members.cpp",[[@LINE-1]]  Error[Pe114]: member "<unnamed>::Hidden::read" was referenced but not defined
  static int unused;
  // CHECK-DAG: undefined-members.cpp",[[@LINE-1]]  Warning[Pe177]: member "<unnamed>::Hidden::unused" was declared but never referenced
  static int defined;
  struct Nested {
    void called();
    // CHECK-DAG: undefined-members.cpp",[[@LINE-1]]  Error[Pe114]: function "<unnamed>::Hidden::Nested::called" was referenced but not defined
  };
};
int Hidden::defined = 1;
void Hidden::defined_after() {}
}

struct Visible {
  void elsewhere();
  static int elsewhere_too;
};

int uses(Hidden* hidden, Hidden::Nested* nested, Visible* visible) {
  hidden->used();
  hidden->defined_inside();
  hidden->defined_after();
  nested->called();
  visible->elsewhere();
  return Hidden::read + Hidden::defined + Visible::elsewhere_too;
}

void with_a_local_class() {
  struct Local {
    void called();
    // CHECK-DAG: undefined-members.cpp",[[@LINE-1]]  Error[Pe329]: local class member function "Local::called" requires a definition
    void not_called();
  };
  Local local;
  local.called();
}
