// Returns and jumps out of GNU statement expressions: the temporaries of the full expression
// around them built so far are destroyed first (each with a flag its construction sets), then
// the objects the exit leaves; a temporary a reference of the statement expression is bound to
// dies at its end, once the value is kept, or at an exit out of it.
struct T { T(); T(int); ~T(); int v; };
int g(int);

int outer(int c) {
  T o;
  return g(T(1).v) + ({ if (c) return 3; 4; });
}

int loop(int c) {
  int s = 0;
  while (c--) s += g(T(2).v) + ({ if (c == 5) break; if (c == 7) continue; 1; });
  return s;
}

int inside(int c) { return g(T(3).v) + ({ int k = 0; while (k < c) { if (k == 2) break; ++k; } k; }); }

int kept(int c) { return ({ const T& r = T(4); if (c) return r.v; g(r.v); }); }

// Objects its statements declare in a condition or a for loop's initialization.
struct B { B(int); ~B(); operator bool() const; };
int declared_in_condition(int c) { return ({ if (B b = B(c)) return 1; 4; }); }
int declared_in_for(int c) { return ({ for (B b(c); c; ) return 1; 4; }); }

// A computed goto destroys nothing it leaves, as for the objects of blocks.
int computed(int c) {
  void* to = &&out;
  int r = g(T(5).v) + ({ if (c) goto *to; 1; });
out:
  return r;
}
