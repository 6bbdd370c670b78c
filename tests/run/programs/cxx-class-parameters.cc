/* peer: none (C++) */
// Class objects passed by value whose class has a copy constructor or a destructor of its
// own: the caller builds the copy and destroys it after the call, the callee works on that
// copy through its address. Parameters read, changed (the caller's object keeps its value),
// passed on by value, their address taken and compared, beside other parameters, in a free
// function, a member function, a virtual one, a constructor's initializers and a static
// member function. The order in which the copies of one call are made is the compiler's, so
// only the count of objects alive is printed: after each statement the copies are gone.
#include "harness.h"

static int live;

struct Tag {
  int value;
  Tag(int v) : value(v) { ++live; }
  Tag(const Tag& other) : value(other.value + 100) { ++live; }
  ~Tag() { --live; }
};

static const void* seen;

int Read(Tag t) { return t.value; }

int Change(Tag t) {
  t.value += 5;
  return t.value;
}

int PassOn(Tag t) { return Read(t) + 1; }

int Mixed(char c, Tag a, long l, Tag b) { return c + a.value * 2 + (int)l + b.value; }

int Where(Tag t) {
  seen = &t;
  Tag* p = &t;
  p->value = 7;
  return t.value + (seen == (const void*)p);
}

struct Holder {
  int kept;
  Holder(Tag t) : kept(t.value * 3) {}
  int Add(Tag t) const { return kept + t.value; }
  virtual int Scaled(Tag t) const { return kept + 2 * t.value; }
  virtual ~Holder() {}
  static int Twice(Tag t) { return t.value * 2; }
};

struct Doubled : Holder {
  Doubled(Tag t) : Holder(t) {}
  int Scaled(Tag t) const { return 2 + Holder::Scaled(t); }
};

int program_main(void) {
  {
  Tag a(1);
  printf("read %d\n", Read(a));
  printf("change %d kept %d\n", Change(a), a.value);
  printf("pass on %d\n", PassOn(a));
  Tag b(2);
  printf("mixed %d\n", Mixed(3, a, 4000L, b));
  printf("where %d\n", Where(b));
  printf("temporary %d\n", Read(Tag(9)));
  printf("live %d\n", live);
  Holder h(a);
  printf("add %d\n", h.Add(b));
  Doubled d(b);
  const Holder& base = d;
  printf("scaled %d %d\n", h.Scaled(a), base.Scaled(a));
  printf("twice %d\n", Holder::Twice(b));
  printf("live %d\n", live);
  }
  printf("live %d\n", live);
  return 0;
}
