// References to built-in types and to a structure: parameters, a result, a reference to const
// bound to a value.
struct sample { int level; };

int level_of(const sample &s) { return s.level; }

int table[4];
int &slot(int i) { return table[i]; }

void raise(int &value) { ++value; }

int sum(const int &a, const int &b) { return a + b; }

int run(int k) {
  slot(2) = 5;
  raise(k);
  raise(slot(0));
  return slot(1) + sum(k, 3);
}
