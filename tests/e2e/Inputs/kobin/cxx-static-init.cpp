// An object whose constructor runs before main: the module's table of start-up routines names
// the routine the compiler makes for it.
struct Counter {
  int n;
  Counter() : n(5) {}
};
Counter global;
int get() { return global.n; }
