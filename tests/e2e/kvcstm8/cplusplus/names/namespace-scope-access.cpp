// Names used by a namespace-scope declaration are checked for access once the declaration is
// known: the definition of a static member may use its class's private members, a friend
// class's member may use them in a constant, and anything else may not (265), nor build an
// object through a private constructor (330).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

class Registry {
  Registry();
  static const int capacity = 4;
  static int helper();
  static int used;
  friend class Inspector;

public:
  static int slots;
  static Registry &instance();
};

Registry::Registry() {}
int Registry::used = Registry::capacity - Registry::helper();
int Registry::slots = capacity;
int Registry::helper() { return capacity / 2; }
Registry &Registry::instance() {
  static Registry only;
  return only;
}

class Inspector {
public:
  static const int seen = Registry::capacity;
};
int table[Inspector::seen];

int leaked = Registry::capacity;
// CHECK: namespace-scope-access.cpp",[[# @LINE - 1]]  Error[Pe265]: member "Registry::capacity"
Registry second;
// CHECK: namespace-scope-access.cpp",[[# @LINE - 1]]  Error[Pe330]: "Registry::Registry()"
int copies = Registry::slots + sizeof table / sizeof table[0];
