// Arrays whose element constructor has a default argument that builds a temporary with a
// destructor: each element's construction builds and destroys its own temporary.
int built, destroyed;

struct Token {
  int v;
  Token(int x) : v(x) { ++built; }
  ~Token() { ++destroyed; }
};

struct Keyed {
  int v;
  Keyed(const Token& t = Token(5)) : v(t.v) { ++built; }
  ~Keyed() { ++destroyed; }
};

// The argument passed by value.
struct Valued {
  int v;
  Valued(Token t = Token(6)) : v(t.v) { ++built; }
  ~Valued() { ++destroyed; }
};

Keyed* many(int n) { return new Keyed[n]; }

int local() {
  Keyed three[3];
  return three[1].v;
}

// The first element given, the run after it built by the default version.
int partial() {
  Keyed run[3] = {Keyed(Token(2))};
  return run[2].v;
}

Keyed statics[2];

struct Holder {
  Keyed members[2];
  Holder() {}
};
Holder holder;

Valued* by_value(int n) { return new Valued[n]; }

// A copy constructor with a further default argument, called for each element of a member array
// by the implicit copy constructor.
struct Copied {
  int v;
  Copied() : v(0) {}
  Copied(const Copied& o, const Token& t = Token(7)) : v(o.v + t.v) {}
  ~Copied() {}
};
struct Pair {
  Copied parts[2];
};
void copy(const Pair& a) { Pair b(a); }

// A default argument whose temporary is built from another: destroyed newest first.
struct Wrapped {
  int v;
  Wrapped(const Token& t) : v(t.v) {}
  ~Wrapped() {}
};
struct Nested {
  int v;
  Nested(const Wrapped& w = Wrapped(Token(8))) : v(w.v) {}
  ~Nested() {}
};
Nested* nested(int n) { return new Nested[n]; }
