// A table goes with the class's first virtual function that is neither inline nor pure: the
// unit that defines it defines the table; a class without such a function gets a copy.
class keyed_elsewhere {
public:
  keyed_elsewhere() {}
  virtual int f();
  virtual int g() { return 1; }
};

class keyed_here {
public:
  keyed_here() {}
  virtual int f();
};
int keyed_here::f() { return 2; }

class inline_only {
public:
  inline_only() {}
  virtual int f() { return 3; }
};

void make() {
  keyed_elsewhere a;
  keyed_here b;
  inline_only c;
}
