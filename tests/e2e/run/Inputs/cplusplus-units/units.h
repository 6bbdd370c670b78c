// Classes and inline functions both units of the program use.
int seed();
int one();

// No key function: every unit that uses the class defines its table and type information.
struct Shape {
  virtual int area() const { return 1; }
  int tag;
};
struct Square : Shape {
  int side;
  Square(int s) : side(s) {}
  int area() const { return side * side; }
};

// Its key function is defined in units-a.cpp, which alone defines its table.
struct Keyed {
  virtual int get() const;
  int v;
};

struct Plain {
  int v;
  Plain() : v(5) {}
};
// An implicit constructor, defined by every unit that makes a Holder.
struct Holder {
  Plain p;
  int k;
};

// One static for the program, initialized once, whichever unit calls or inlines the function.
inline int counter() {
  static int n = seed();
  return ++n;
}

// A local class of an inline function is the same class in every unit.
inline int local_value() {
  struct M {
    static int get() { return 3; }
  };
  return M::get();
}
