/* peer: none (C++) */
// A derived object used as a value of its base: the base takes the base part only, from a
// variable, from a call's result and from a cast, for a base that copies its bytes, one with a
// copy constructor (which sees the derived object's base subobject), a polymorphic one (the
// copy is of the base's own dynamic type) and one with a destructor, at offset 0, behind
// another base and as a virtual base; in a function, in a constructor's initializers and in
// namespace-scope initializations, and bound to a reference to const (a local and a local
// static one), which keeps the derived temporary.
#include "harness.h"

struct Plain {
  int p;
};
struct Wide : Plain {
  int w;
};
struct Front {
  char f[3];
};
struct Behind : Front, Plain {
  int b;
};

Wide wide;
Behind behind;

Wide make_wide(int p) {
  Wide made;
  made.p = p;
  made.w = -1;
  return made;
}

Behind make_behind(int p) {
  Behind made;
  made.f[0] = 'x';
  made.p = p;
  made.b = -2;
  return made;
}

int plain_value(Plain plain) { return plain.p; }

struct Pair {
  Behind first, second;
};
Pair pair;
Behind& named = behind;

// The base part of lvalues reached through a reference, a pointer, a by-value parameter, a
// member, an array element and a local static.
long through_lvalues(const Behind& seen, Behind* pointed, Behind copied, int i) {
  static Behind kept;
  kept.p = 6;
  Behind row[2];
  row[i].p = 5;
  pair.second.p = 4;
  Plain a = seen, b = *pointed, c = named, d = copied, e = pair.second, f = row[i], g = kept;
  long digits = a.p;
  digits = digits * 10 + b.p;
  digits = digits * 10 + c.p;
  digits = digits * 10 + d.p;
  digits = digits * 10 + e.p;
  digits = digits * 10 + f.p;
  return digits * 10 + g.p;
}

void plain_bases() {
  wide.p = 1;
  behind.p = 2;
  Plain from_variable = wide;
  Plain from_second = behind;
  Plain from_call = make_wide(3);
  Plain from_second_call = make_behind(4);
  const Plain& bound = make_behind(8);
  printf("P%d%d%d%d%d%d%d%d ", from_variable.p, from_second.p, from_call.p, from_second_call.p,
         plain_value(make_behind(5)), ((Plain)make_wide(6)).p, Plain(make_behind(7)).p, bound.p);
  Behind local = make_behind(1);
  printf("L%ld ", through_lvalues(local, &behind, make_behind(3), 1));
}

int copies = 0;

struct Counted {
  int c;
  Counted() : c(0) {}
  Counted(const Counted& other) : c(other.c * 10 + 1) { ++copies; }
};
struct Extra {
  int e;
};
struct Holder : Extra, Counted {
  int h;
};

Holder holder;

Holder make_holder(int c) {
  Holder made;
  made.c = c;
  made.e = 9;
  return made;
}

int counted_value(Counted counted) { return counted.c; }

Counted at_start = make_holder(6);
Plain plain_at_start = make_behind(8);

struct Member {
  Counted m;
  Member() : m(make_holder(8)) {}
};
struct Base : Counted {
  Base() : Counted(make_holder(9)) {}
};

void copied_bases() {
  printf("S%d,%d:%d ", at_start.c, plain_at_start.p, copies);
  holder.c = 1;
  Counted from_variable = holder;
  Counted from_call = make_holder(2);
  Counted direct(make_holder(3));
  int passed = counted_value(make_holder(4));
  int cast = ((Counted)make_holder(5)).c;
  const Counted& bound = make_holder(6);
  static const Counted& held = make_holder(7);
  Member member;
  Base base;
  printf("C%d,%d,%d,%d,%d,%d,%d,%d,%d:%d ", from_variable.c, from_call.c, direct.c, passed, cast,
         bound.c, held.c, member.m.c, base.c, copies);
}

struct Shape {
  int s;
  virtual int id() const { return 1; }
};
struct Square : Shape {
  int id() const { return 2; }
};
struct Far : Extra, virtual Shape {
  int id() const { return 3; }
};

Square make_square(int s) {
  Square made;
  made.s = s;
  return made;
}

Far make_far(int s) {
  Far made;
  made.s = s;
  return made;
}

int shape_value(Shape shape) {
  const Shape& seen = shape;
  return seen.id() * 10 + shape.s;
}

void polymorphic_bases() {
  Shape from_call = make_square(1);
  Shape from_virtual_base = make_far(2);
  const Shape& bound = make_far(5);
  printf("V%d,%d,%d,%d,%d ", shape_value(from_call), shape_value(from_virtual_base),
         shape_value(make_far(3)), shape_value(make_square(4)), bound.id() * 10 + bound.s);
}

int ends = 0;

struct Ended {
  int v;
  ~Ended() { ++ends; }
};
struct Longer : Ended {
  int l;
};

Longer make_longer(int v) {
  Longer made;
  made.v = v;
  return made;
}

struct Tracked {
  int t;
  Tracked() : t(0) {}
  Tracked(const Tracked& other) : t(other.t * 10 + 1) {}
  ~Tracked() { ends += 10; }
};
struct Derived : Extra, Tracked {
  ~Derived() { ends += 100; }
};

Derived make_derived(int t) {
  Derived made;
  made.t = t;
  return made;
}

int tracked_value(Tracked tracked) { return tracked.t; }

void ended_bases() {
  {
    Longer longer = make_longer(1);
    Ended from_variable = longer;
    Ended from_call = make_longer(2);
    printf("E%d%d:%d ", from_variable.v, from_call.v, ends);
  }
  printf("%d ", ends);
  ends = 0;
  {
    Tracked from_call = make_derived(3);
    printf("T%d:%d,", from_call.t, ends);
    int passed = tracked_value(make_derived(4));
    printf("%d:%d,", passed, ends);
    const Tracked& kept = make_derived(5);
    printf("%d:%d,", kept.t, ends);
  }
  printf("%d", ends);
}

int main() {
  plain_bases();
  copied_bases();
  polymorphic_bases();
  ended_bases();
  printf("\n");
  return 0;
}
