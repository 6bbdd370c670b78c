// Qualifiers that cannot qualify: a class declared and not (yet) defined (70), a name that is
// no class or type before "::~" (476), a member that is no type named as a destructor (624),
// a variable as qualifier (276). Each is reported once at the qualifier, and the declaration
// goes on with an erroneous name. A class whose definition is still open qualifies the
// members it has so far, and once defined a class qualifies everything; a base class may be
// named with qualifiers too.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Later;
int Later::count;
// CHECK: qualifier-errors.cpp",[[# @LINE - 1]]  Error[Pe070]: incomplete type is not allowed
int read_count() { return Later::count; }
// CHECK: qualifier-errors.cpp",[[# @LINE - 1]]  Error[Pe070]: incomplete type is not allowed
struct Later {
  static const int first = 1;
  static const int second = Later::first + 1;
  static int count;
  struct Inner { int twice() { return Later::second * 2; } };
};
int Later::count = Later::second;

namespace hw { struct Port { int bits; ~Port(); }; int level; }
hw::Port::~Port() {}
void hw::~Port() {}
// CHECK: qualifier-errors.cpp",[[# @LINE - 1]]  Error[Pe476]: name followed by "::~" must be a class name or a type name
void destroy_level() { hw::level::~Port(); }
// CHECK: qualifier-errors.cpp",[[# @LINE - 1]]  Error[Pe476]: name followed by "::~" must be a class name or a type name
void destroy_bits() { hw::Port::~bits(); }
// CHECK: qualifier-errors.cpp",[[# @LINE - 1]]  Error[Pe624]: "bits" is not a type name

int plain;
int plain::member;
// CHECK: qualifier-errors.cpp",[[# @LINE - 1]]  Error[Pe276]: name followed by "::" must be a class or namespace name

// A base class may be named with qualifiers.
struct blinker : public ::hw::Port { int on() { return bits; } };
struct missing_base : hw::Missing { };
// CHECK: qualifier-errors.cpp",[[# @LINE - 1]]  Error[Pe262]: name is not the name of a class or struct
struct nowhere_base : nowhere::Port { };
// CHECK: qualifier-errors.cpp",[[# @LINE - 1]]  Error[Pe276]: name followed by "::" must be a class or namespace name
