// Members named through their class, or a base, are checked for access like members named
// through an object: private types, enumerators, static members and nested classes only in
// their class, its members and its friends (265), protected ones also in derived classes. At
// namespace scope the check waits for the declarator: what a member's definition names of its
// class's private members is allowed, and so is what a friend function's declaration names.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

class Board {
  enum Mode { idle, busy };
  typedef int Count;
  static int used;
  struct Slot { static int width; int fill(); };
  Mode mode();
  static Count spare;
  friend Count audit();
  friend class Probe;
protected:
  typedef char Tag;
public:
  int reset();
  static Count limit;
};

// A member's definition may name its class's private members, from its return type on.
Board::Mode Board::mode() { Mode m = idle; Board::Count c = used; return Mode(m + c + Board::Slot::width); }
Board::Count Board::spare = Board::busy;
Board::Count Board::limit = sizeof(Board::Mode);
int Board::reset() { return Board::Slot::width + Count(2); }
int Board::Slot::fill() { return busy; }

// So may a friend, and its friend class's members.
Board::Count audit() { Board::Count c = Board::used; return c + Board::idle + sizeof(Board::Mode); }
class Probe : public Board::Slot {
  Board::Count seen;
  enum Board::Mode mode;
public:
  int look() { return Board::Count(Board::busy) + Board::Slot::width; }
};

// A derived class may name the protected type, alone or qualified.
class Panel : public Board {
  Tag tag;
  int paint() { return Tag(1) + sizeof(Board::Tag); }
};

// Everyone else may not.
Board::Mode leaked_mode;
// CHECK: qualified-member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: enum "Board::Mode" (declared at line 10) is inaccessible
Board::Count leaked_count;
// CHECK: qualified-member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: type "Board::Count" (declared at line 11) is inaccessible
int leaked_sum = Board::idle + Board::used;
// CHECK: qualified-member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: constant "Board::idle" (declared at line 10) is inaccessible
// CHECK: qualified-member-access.cpp",[[# @LINE - 2]]  Error[Pe265]: member "Board::used" (declared at line 12) is inaccessible
int leaked_width = Board::Slot::width;
// CHECK: qualified-member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: class "Board::Slot" (declared at line 13) is inaccessible
Board::Count stranger();
// CHECK: qualified-member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: type "Board::Count"

class Rack { int count(); };
// Another class's member is no member of Board: its return type stays inaccessible.
Board::Count Rack::count() { return Board::Count(0); }
// CHECK: qualified-member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: type "Board::Count"
// CHECK: qualified-member-access.cpp",[[# @LINE - 2]]  Error[Pe265]: type "Board::Count"

int outsider() { return sizeof(Board::Tag) + Board::Count(Board::busy); }
// CHECK: qualified-member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: type "Board::Tag" (declared at line 19) is inaccessible
// CHECK: qualified-member-access.cpp",[[# @LINE - 2]]  Error[Pe265]: type "Board::Count"
// CHECK: qualified-member-access.cpp",[[# @LINE - 3]]  Error[Pe265]: constant "Board::busy"

// A private type of a base is not the derived class's to name, even unqualified.
class Shelf : public Board { Count items; };
// CHECK: qualified-member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: type "Board::Count"

// Elaborated names and base classes are checked as well; a friend class may derive from a
// private nested class, and may name its befriending class's private types among its members.
enum Board::Mode elaborated_mode;
// CHECK: qualified-member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: enum "Board::Mode"
struct Board::Slot *elaborated_slot;
// CHECK: qualified-member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: class "Board::Slot"
class Drawer : public Board::Slot { };
// CHECK: qualified-member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: class "Board::Slot"
class Hinge { Board::Count turns; struct Board::Slot slot; };
// CHECK: qualified-member-access.cpp",[[# @LINE - 1]]  Error[Pe265]: type "Board::Count"
// CHECK: qualified-member-access.cpp",[[# @LINE - 2]]  Error[Pe265]: class "Board::Slot"
