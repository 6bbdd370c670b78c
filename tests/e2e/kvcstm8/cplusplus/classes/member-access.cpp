// Members named through an object, or alone inside a member function, must be accessible where
// they are named: private ones only inside their class (265), protected ones also in a derived
// class, but there only through an object of that derived class (410). Overloaded member
// functions are checked for the one the call chooses, also static ones named by their class.
// The first line's error keeps the unit in the front end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int stop; void stop(int);
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe147]

class Port {
  int secret;
  void hide();
  static void counted();
  void pick(int);
public:
  int open;
  static int total;
  int get() const;
  void pick(long);
  int peer(Port& other) { other.hide(); return other.secret + secret; }
protected:
  int guarded;
  void guard();
  void choose(char);
  void choose(int);
};

int read_private(Port& p) { return p.secret; }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: member "Port::secret" (declared at line 13) is inaccessible
void call_private(Port* p) { p->hide(); p->counted(); }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: function "Port::hide" (declared at line 14) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 2]]  Error[Pe265]: function "Port::counted" (declared at line 15) is inaccessible
int public_members(Port& p) { p.pick(1L); return p.open + p.get() + p.total; }
void chosen_private(Port& p) { p.pick(1); }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: function "Port::pick" (declared at line 16) is inaccessible
int read_protected(Port& p) { return p.guarded; }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: member "Port::guarded" (declared at line 24) is inaccessible

struct Derived : Port {
  int own(Derived& self) { guard(); choose('c'); self.guard(); self.choose(1); return guarded + self.guarded; }
  int base_private() { return secret; }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: member "Port::secret" (declared at line 13) is inaccessible
  int other_object(Port& p) { p.choose(1); return p.guarded; }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe410]: protected function "Port::choose" (declared at line 27) is not accessible through a "Port" pointer or object
// CHECK: member-access.cpp",[[# @LINE - 2]]  Error[Pe410]: protected member "Port::guarded" (declared at line 24) is not accessible through a "Port" pointer or object
};

// Names without an object: static members named by their class, and members named alone or
// qualified by a base inside a derived class's member functions ("Port::get()" calls the base's
// function for this object).
struct Counter {
  static int total;
  static int next();
  int value() const;
private:
  static int hidden;
  static void reset();
  static void reset(int);
protected:
  static int shared;
};
int read_statics() { Counter::next(); return Counter::total + Counter::hidden; }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: member "Counter::hidden" (declared at line [[# @LINE - 7]]) is inaccessible
void reset_all() { Counter::reset(1); }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: function "Counter::reset" (declared at line [[# @LINE - 7]]) is inaccessible
struct Tally : Counter {
  int sum() const { return Counter::value() + value() + shared + Counter::shared; }
  int base_private() { return Counter::hidden; }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: member "Counter::hidden" (declared at line [[# @LINE - 13]]) is inaccessible
};

// The operator function an operator expression chooses is checked as a call of it by name.
class Volts {
  int v;
  Volts operator+(const Volts&) const;
public:
  Volts operator-(const Volts&) const;
  friend Volts twice(const Volts& a) { return a + a; }
};
Volts add(Volts& a, Volts& b) { return a + b; }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: function "Volts::operator+" (declared at line [[# @LINE - 6]]) is inaccessible
Volts sub(Volts& a, Volts& b) { return a - b; }

// A public member of a private or protected base is named through the derivation: outside the
// derived class it is inaccessible as a member (265, and no second message for the conversion to
// the base); inside the derived class, through a public base, or given back by a
// using-declaration it is reached.
struct Reading { int raw; };
struct Sealed : private Reading { int own() { return raw; } };
struct Shielded : protected Reading {};
struct Open : Reading {};
struct Restored : private Reading { using Reading::raw; };
int through_private(Sealed* s) { return s->raw; }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: member "Reading::raw" (declared at line [[# @LINE - 6]]) is inaccessible
int through_protected(Shielded& s) { return s.raw; }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: member "Reading::raw" (declared at line [[# @LINE - 8]]) is inaccessible
int reached(Open& o, Restored& r) { return o.raw + r.raw; }

// A member function of such a base, alone or overloaded, is inaccessible as named in the same way
// (265 for the function called, no 269); a friend of the derived class, the derived class itself, a
// public base and using-declarations reach it.
struct Meter { int read(); int scale(int); int scale(double); };
struct Locked : private Meter { int own() { return read() + scale(1); } friend int trusted(Locked* l); };
struct Guarded : protected Meter {};
struct Public : Meter {};
struct Reopened : private Meter { using Meter::read; using Meter::scale; };
int trusted(Locked* l) { return l->read() + l->scale(1); }
int call_private(Locked* l) { return l->read() + l->scale(1); }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: function "Meter::read" (declared at line [[# @LINE - 7]]) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 2]]  Error[Pe265]: function "Meter::scale" (declared at line [[# @LINE - 8]]) is inaccessible
int call_protected(Guarded& g) { return g.read() + g.scale(2.0); }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: function "Meter::read" (declared at line [[# @LINE - 10]]) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 2]]  Error[Pe265]: function "Meter::scale" (declared at line [[# @LINE - 11]]) is inaccessible
int call_reached(Public* p, Reopened* r) { return p->read() + p->scale(1) + r->read() + r->scale(1); }

// Named alone (through `this`) in a class derived further, a member of a private base is
// inaccessible as named in the same way, data or function, alone or overloaded (265 alone); from a
// protected base, or given back by a using-declaration, it is reached (and `this` goes through the
// class that declared it).
struct SealedFurther : Sealed { int use() { return raw; } };
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: member "Reading::raw" (declared at line [[# @LINE - 33]]) is inaccessible
struct LockedFurther : Locked { int use() { return read() + scale(1); } };
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: function "Meter::read" (declared at line [[# @LINE - 21]]) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 2]]  Error[Pe265]: function "Meter::scale" (declared at line [[# @LINE - 22]]) is inaccessible
struct GuardedFurther : Guarded { int use() { return read() + scale(2.0); } };
struct RestoredFurther : Restored { int use() { return raw; } };
struct ReopenedFurther : Reopened { int use() { return read() + scale(1) + scale(2.0); } };

// A static member of a private base is inaccessible as named in the same way, named alone in a
// member (also a static one, or one defined outside its class), a default argument or the
// initializer of a static member, or through an object, alone or overloaded (265); the derived class itself, a friend of it, its nested classes, a protected
// base's derived classes, a qualifier naming the base and using-declarations reach it.
struct Shared { static int count; static void bump(); static void add(int); static void add(long); };
struct Hidden : private Shared {
  struct Inner { void use() { bump(); count = 1; } };
  void use() { bump(); add(1); }
  friend void peer(Hidden& h);
};
void peer(Hidden& h) { h.bump(); h.count = 2; }
struct HiddenFurther : Hidden {
  int start(int from = count);
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: member "Shared::count" (declared at line [[# @LINE - 9]]) is inaccessible
  void use() { bump(); count = 3; add(1); Shared::bump(); }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: function "Shared::bump" (declared at line [[# @LINE - 11]]) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 2]]  Error[Pe265]: member "Shared::count" (declared at line [[# @LINE - 12]]) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 3]]  Error[Pe265]: function "Shared::add" (declared at line [[# @LINE - 13]]) is inaccessible
  static void reset() { count = 0; }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: member "Shared::count" (declared at line [[# @LINE - 15]]) is inaccessible
  void later();
  static int copy;
};
void HiddenFurther::later() { bump(); }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: function "Shared::bump" (declared at line [[# @LINE - 20]]) is inaccessible
int HiddenFurther::copy = count;
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: member "Shared::count" (declared at line [[# @LINE - 22]]) is inaccessible
void from_outside(HiddenFurther& h, HiddenFurther* p) { h.bump(); p->count = 4; h.add(2L); }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: function "Shared::bump" (declared at line [[# @LINE - 24]]) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 2]]  Error[Pe265]: member "Shared::count" (declared at line [[# @LINE - 25]]) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 3]]  Error[Pe265]: function "Shared::add" (declared at line [[# @LINE - 26]]) is inaccessible
struct Kept : protected Shared {};
struct KeptFurther : Kept { void use() { bump(); count = 5; add(1); } };
struct Given : private Shared { using Shared::bump; using Shared::count; using Shared::add; };
struct GivenFurther : Given { void use() { bump(); count = 6; add(1); } };
void given(GivenFurther& g) { g.bump(); g.count = 7; g.add(2L); }

// A qualified name names the member in the class it names: through a class that reaches the
// member's class by a private base it is inaccessible (265 alone), alone or through an object,
// also outside the derived class for an object of that class; naming the member's own class it
// is accessible, and only the conversion of the object to that class is refused (269).
struct Plain { void run(); int level; static void tick(); void set(int); void set(long); };
struct Closed : private Plain { void own() { Closed::run(); Closed::level = 1; Plain::run(); } };
struct ClosedFurther : Closed {
  void use() { Closed::run(); Closed::level = 2; Closed::tick(); }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: function "Plain::run" (declared at line [[# @LINE - 4]]) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 2]]  Error[Pe265]: member "Plain::level" (declared at line [[# @LINE - 5]]) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 3]]  Error[Pe265]: function "Plain::tick" (declared at line [[# @LINE - 6]]) is inaccessible
  void base() { Plain::run(); }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe269]: conversion to inaccessible base class "Plain" is not allowed
  void overloaded() { Closed::set(1); }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: function "Plain::set" (declared at line [[# @LINE - 10]]) is inaccessible
};
void closed(Closed& c, ClosedFurther& f) { c.Closed::run(); f.Closed::level = 3; f.Closed::set(1); }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: function "Plain::run" (declared at line [[# @LINE - 13]]) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 2]]  Error[Pe265]: member "Plain::level" (declared at line [[# @LINE - 14]]) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 3]]  Error[Pe265]: function "Plain::set" (declared at line [[# @LINE - 15]]) is inaccessible
struct Wide : Plain {};
struct WideFurther : Wide { void use() { Wide::run(); Wide::level = 4; Wide::set(1); Plain::set(2L); Wide::tick(); } };
void wide(WideFurther& w) { w.Wide::run(); w.Wide::level = 5; w.Plain::set(1); }
struct Reexported : private Plain { using Plain::run; using Plain::level; };
struct ReexportedFurther : Reexported { void use() { Reexported::run(); Reexported::level = 6; } };
void reexported(ReexportedFurther& r) { r.Reexported::run(); r.Reexported::level = 7; }

// A function argument-dependent lookup finds for a call in a member function is no class member.
namespace Tools { struct Part {}; int pick(Part& part); }
struct Picker { int use(Tools::Part& part) { return pick(part); } };

// An enumerator named through its enumeration is named in no class.
struct Levels { enum Level { Low, High }; };
struct LevelUser : Levels { int use() { return Level::Low + Levels::Level::High; } };
int levels() { return Levels::Level::High; }

// An enumerator or a member constant of a private base is inaccessible as named in the same way,
// alone, qualified or through an object (265); the derived class itself reaches it.
struct Modes { enum Mode { Idle, Busy }; const int limit = 3; };
// CHECK: member-access.cpp",[[# @LINE - 1]]  Warning[Pe382]: member initializer in a class definition is nonstandard
struct Machine : private Modes { int own() { return Idle + limit; } };
struct MachineFurther : Machine { int use() { return Busy + Machine::Idle + limit; } };
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: constant "Modes::Busy" (declared at line [[# @LINE - 4]]) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 2]]  Error[Pe265]: constant "Modes::Idle" (declared at line [[# @LINE - 5]]) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 3]]  Error[Pe265]: constant "Modes::limit" (declared at line [[# @LINE - 6]]) is inaccessible
int machine(MachineFurther& m) { return m.Busy + m.Machine::limit; }
// CHECK: member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: constant "Modes::Busy" (declared at line [[# @LINE - 8]]) is inaccessible
// CHECK: member-access.cpp",[[# @LINE - 2]]  Error[Pe265]: constant "Modes::limit" (declared at line [[# @LINE - 9]]) is inaccessible
