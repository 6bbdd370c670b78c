// A name that two bases give the class, each its own member, is ambiguous wherever it is used:
// unqualified in a member function, selected from an object or a pointer, or qualified by the
// class (266), and so is a non-static member of a base met through two subobjects. A static
// member, an enumerator or a type of such a base is one entity however it is reached, and a
// member of a virtual base lies in one subobject; those are used as they are.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Port { int level; static int opened; enum { pins = 8 }; typedef unsigned char Mask; static int count(); };
int Port::opened = 0;
struct Input : Port {};
struct Output : Port {};
struct Pin : Input, Output {
  Mask mask() const { return Mask(opened + pins + count()); }
};
int shared(Pin &p) { return p.opened + p.pins + Pin::opened + p.count() + p.mask(); }
// LOWERED:      function _Z6sharedR3Pin(Pin &)

struct Channel { int gain; };
struct Filtered : virtual Channel {};
struct Scaled : virtual Channel {};
struct Trace : Filtered, Scaled {};
int one_subobject(Trace &t) { return t.gain; }
// LOWERED:      function _Z13one_subobjectR5Trace(Trace &)
// LOWERED:      Errors: none

#ifdef ERRORS
struct Timer { int period; int start(); };
struct Counter { int period; int start(int); };
struct Capture : Timer, Counter {
  int get() { return period + start(); }
// ERRORS: members-of-several-bases.cpp",[[# @LINE - 1]]  Error[Pe266]: "Timer::period" is ambiguous
// ERRORS: members-of-several-bases.cpp",[[# @LINE - 2]]  Error[Pe266]: "Timer::start" is ambiguous
};
int selected(Capture &c, Capture *p) { return c.period + p->period + c.Capture::period + c.Timer::period; }
// ERRORS: members-of-several-bases.cpp",[[# @LINE - 1]]  Error[Pe266]: "Timer::period" is ambiguous
// ERRORS: members-of-several-bases.cpp",[[# @LINE - 2]]  Error[Pe266]: "Timer::period" is ambiguous
// ERRORS: members-of-several-bases.cpp",[[# @LINE - 3]]  Error[Pe266]: "Timer::period" is ambiguous
int twice_through(Pin &p) { return p.level; }
// ERRORS: members-of-several-bases.cpp",[[# @LINE - 1]]  Error[Pe266]: "Port::level" is ambiguous
#endif
