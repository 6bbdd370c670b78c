// Eight classes: a base with a pure virtual function and a virtual destructor, a second base
// whose function the derived class overrides with a covariant return, two classes with a
// virtual base and the diamond joining them, a class with a second base, one derived from it
// with a destructor of its own, and a polymorphic exception class; a pointer to a virtual
// member, a dynamic_cast, a throw and a catch.
struct Base {
  int b;
  virtual ~Base();
  virtual int id() const = 0;
};
struct Side {
  int s;
  virtual Side* self();
};
struct Left : virtual Base {
  int l;
  int id() const;
};
struct Right : virtual Base {
  int r;
  int id() const;
};
struct Diamond : Left, Right {
  int id() const;
};
struct Pair : Left, Side {
  Pair* self();
};
struct Leaf : Pair {
  ~Leaf();
};
struct Error {
  int code;
  virtual ~Error();
};
Base::~Base() {}
Side* Side::self() { return this; }
int Left::id() const { return 1; }
int Right::id() const { return 2; }
int Diamond::id() const { return 3; }
Pair* Pair::self() { return this; }
Leaf::~Leaf() {}
Error::~Error() {}
int (Base::*which)() const = &Base::id;
Pair* as_pair(Side* side) { return dynamic_cast<Pair*>(side); }
int guarded(Base* base) {
  try {
    if (!base) throw Error();
    return (base->*which)();
  } catch (Error& error) {
    return error.code;
  }
}
