// Static data members defined outside their class: the definition's type must agree with the
// member's (147), a member is defined once (247), only where its class is visible as enclosing
// (551), and only a static data member may be defined so (246 for a field, 147 for a member
// function); no storage class may be written (80). A const member needs its value (257) unless its
// class gave it one.
// The first line's error keeps the unit in the front end to its end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int bad(void) const;
// CHECK: static-member-definitions.cpp",10  Error[Pe1670]
class Timer {
public:
  static int ticks;
  static const int period;
  static long table[4];
  static char name[];
  int field;
  void step();
  static const int limit = 10;
private:
  static int base;
};
int Timer::ticks = 3;
const int Timer::period = 20;
long Timer::table[4] = {1, 2};
char Timer::name[] = "timer";
int Timer::base;
int Timer::ticks = 4;
// CHECK: static-member-definitions.cpp",29  Error[Pe247]: member "Timer::ticks" has already been defined (at line 24)
static int Timer::base;
// CHECK: static-member-definitions.cpp",31  Error[Pe080]: a storage class may not be specified here
// CHECK: static-member-definitions.cpp",31  Error[Pe247]
int Timer::field = 1;
// CHECK: static-member-definitions.cpp",34  Error[Pe246]: a nonstatic data member may not be defined outside its class
int Timer::step;
// CHECK: static-member-definitions.cpp",36  Error[Pe147]: declaration is incompatible with "__far_func void Timer::step()" (declared at line 19)
const int Timer::limit;

struct Other { static int count; static const double ratio; };
long Other::count;
// CHECK: static-member-definitions.cpp",41  Error[Pe147]: declaration is incompatible with "int Other::count" (declared at line 40)
namespace N { const double Other::ratio = 1.0; }
// CHECK: static-member-definitions.cpp",43  Error[Pe551]: member "Other::ratio" cannot be defined in the current scope

const double Other::ratio;
// CHECK: static-member-definitions.cpp",46  Error[Pe257]: const member "Other::ratio" requires an initializer

// Members of nested classes are defined in the namespace of the outermost class, or one that
// encloses it, and nowhere else; member functions alike.
namespace Grid {
struct Table { struct Row { static int cells; static int width(); struct Cell { static int bits; }; }; };
int Table::Row::cells = 4;
int Table::Row::width() { return cells; }
}
namespace Elsewhere { int Grid::Table::Row::Cell::bits = 9; }
// CHECK: static-member-definitions.cpp",[[#@LINE-1]]  Error[Pe551]: member "Grid::Table::Row::Cell::bits" cannot be defined in the current scope
int Grid::Table::Row::Cell::bits = 8;
struct Outer { struct Inner { static int depth; }; };
namespace Elsewhere { int Outer::Inner::depth = 2; }
// CHECK: static-member-definitions.cpp",[[#@LINE-1]]  Error[Pe551]: member "Outer::Inner::depth" cannot be defined in the current scope
int Outer::Inner::depth = 3;
