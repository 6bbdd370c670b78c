// Constructor and destructor bodies: a constructor builds its base, stores its table pointer,
// builds its members, then runs its body; every return of a destructor's body goes to one
// epilogue that destroys the members and then the bases; the deleting destructor frees only a
// non-null object; value-initialization of a class whose constructor the compiler defines
// zeroes the object before that constructor runs.
struct Part {
  Part(int);
  ~Part();
};
struct Base {
  Base(int);
  virtual ~Base();
};
struct Derived : Base {
  Part part;
  int n;
  Derived() : Base(1), part(2) { n = 3; }
  ~Derived();
};
void note(int);
Derived::~Derived() {
  if (n == 0) return;
  note(n);
  if (n == 1) return;
  note(-n);
}
void make() { Derived d; }

struct Member {
  Member();
};
struct Implicit {
  int a;
  Member m;
  int b;
};
int value() {
  Implicit made = Implicit();
  return made.a + made.b;
}
