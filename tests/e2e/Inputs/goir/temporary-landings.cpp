// Temporaries with destructors inside a full expression, with exceptions: a call that runs
// before a temporary is built unwinds without destroying it, every call after its construction
// unwinds through its destruction.
struct T {
  T();
  ~T();
  int v();
};
int f();
int h(int, int);
struct Flags { unsigned mode : 3; };
Flags* flags();

int before() { return f() + T().v(); }
int argument() { return h(f(), T().v()); }
int after() { return T().v() + f(); }
int between() { return T().v() + f() + T().v(); }
void bits() { flags()->mode = T().v(); }
void moreBits() { flags()->mode += T().v(); }
