/* peer: none (C++) */
// dynamic_cast in a C++ unit: down a hierarchy to the complete object or to a base between,
// across to a sibling base of the complete object, through virtual bases, null where the
// object has no such part, where the part is reached through a private base, or where it is
// not unique; the nothrow operator new answers null for a request larger than the heap. A
// failed cast to a reference cannot throw std::bad_cast without exceptions: it aborts.
#include "harness.h"

namespace std {
struct nothrow_t {};
extern const nothrow_t nothrow;
}  // namespace std
// The size type of this target's operator new.
void* operator new[](unsigned short size, const std::nothrow_t&) throw();

struct Base {
  virtual ~Base() {}
  int b;
};
struct Left : Base {
  int l;
};
struct Right {
  virtual ~Right() {}
  int r;
};
struct Both : Left, Right {
  int both;
};
struct Other : Base {
  int other;
};

struct Shared {
  virtual ~Shared() {}
  int s;
};
struct One : virtual Shared {
  int one;
};
struct Two : virtual Shared {
  int two;
};
struct Diamond : One, Two {
  int diamond;
};

struct Hidden : private Base {
  Base* Self() { return this; }
};

struct First : Base {};
struct Second : Base {};
struct Twice : First, Second {};
struct Sibling : Right {};
struct Crowd : Left, Sibling, Right {};

int main() {
  Both both;
  Other other;
  Diamond diamond;
  Hidden hidden;
  Twice twice;
  Base* p = &both;
  printf("down %d %d\n", dynamic_cast<Both*>(p) == &both, dynamic_cast<Left*>(p) == &both);
  printf("across %d\n", dynamic_cast<Right*>(p) == static_cast<Right*>(&both));
  Base* q = &other;
  printf("none %d %d\n", dynamic_cast<Both*>(q) == 0, dynamic_cast<Right*>(q) == 0);
  Shared* v = &diamond;
  One* one = &diamond;
  printf("virtual %d %d %d\n", dynamic_cast<Diamond*>(v) == &diamond, dynamic_cast<Two*>(v) == static_cast<Two*>(&diamond),
         dynamic_cast<Two*>(one) == static_cast<Two*>(&diamond));
  printf("private %d\n", dynamic_cast<Hidden*>(hidden.Self()) == 0);
  Base* half = static_cast<First*>(&twice);
  printf("repeated %d %d\n", dynamic_cast<Twice*>(half) == &twice,
         dynamic_cast<Second*>(half) == static_cast<Second*>(&twice));
  Crowd crowd;
  Base* member = &crowd;
  printf("ambiguous %d\n", dynamic_cast<Right*>(member) == 0);
  printf("nothrow %d\n", new (std::nothrow) char[600] == 0);
  Both& wrong = dynamic_cast<Both&>(other);
  printf("not reached %d\n", wrong.both);
  return 0;
}
