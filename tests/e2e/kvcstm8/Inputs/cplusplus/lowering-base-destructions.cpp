// A derived class's constructor builds its base first, then sets its table pointer, then its
// members; its destructor resets the pointer, runs its body, destroys its members and then
// its base (the base's base-object destructor on the base subobject).
struct part { part(); ~part(); int v; };
class base {
public:
  base() : n(1) {}
  virtual ~base() { n = 0; }
  int n;
};
class derived : public base {
public:
  derived() : m(2) {}
  ~derived() { m = 0; }
  part p;
  int m;
};
void use() { derived d; }
