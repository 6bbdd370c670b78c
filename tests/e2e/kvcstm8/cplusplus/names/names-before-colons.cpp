// A name followed by "::" is looked up among namespaces, classes, enumerations and typedefs
// alone: a variable, parameter, data member or function of that name in a nearer scope (a
// block, the class, one of its bases) does not hide the namespace or class it means. A name that
// only a variable or function has is still no qualifier (276).
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

namespace events { int pending = 2; struct Queue { static int size() { return 4; } }; }
struct Clock { enum Unit { ms, us }; };

int in_block(int Clock) {
  int events = 1;
  return events + events::pending + Clock + Clock::us;
}
// LOWERED:      function _Z8in_blocki(int)
// LOWERED:      var v3 events::_ZN6events7pendingE
// LOWERED:      return (add int (add int (add int (load int var=v2 {{.*}} (load int var=v3 {{.*}} (load int var=v1 {{.*}} (const int 1))

struct Counted { unsigned events() const { return n; } unsigned n; };
struct Monitor : Counted {
  int Clock;
  int check() const { return int(events()) + events::Queue::size() + Clock::ms + Clock; }
};
int monitored(Monitor &m) { return m.check() + m.Counted::n; }
// LOWERED:      function Monitor::_ZNK7Monitor5checkEv(Monitor const *const) const
// LOWERED:      return {{.*}} Counted::_ZNK7Counted6eventsEv{{.*}} events::_ZN6events5QueueE::_ZN6events5Queue4sizeEv()) (argend void))) (const int 0))
// LOWERED:      Errors: none

#ifdef ERRORS
int plain;
int no_qualifier() { return plain::x; }
// ERRORS: names-before-colons.cpp",[[# @LINE - 1]]  Error[Pe276]: name followed by "::" must be a class or namespace name
#endif
