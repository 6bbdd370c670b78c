// Local objects with a constructor and a destructor: one for the whole routine, one per round
// of a loop left by break and by return, one in an inner block; and one that has a destructor
// but nothing to build it. Two declared by a for loop's initialization live through all its
// rounds, and one beside a declaring condition.
int log_count;
struct guard {
  int id;
  guard() { id = 1; log_count = log_count + 1; }
  ~guard() { log_count = log_count - 1; }
};

int run(int n) {
  guard outer;
  for (int i = 0; i < n; ++i) {
    guard inner;
    if (i == 3) break;
    if (i == 5) return 7;
  }
  {
    guard block;
  }
  return outer.id;
}

struct tally {
  int n;
  ~tally() { log_count = log_count - n; }
};
int counted() {
  tally t;
  t.n = 2;
  return t.n;
}

int looped(int n) {
  for (guard first, second; n; --n) {
    if (n == 3) break;
    if (n == 4) continue;
    if (n == 5) return first.id;
  }
  return n;
}

struct flag {
  flag(int v);
  ~flag();
  operator bool() const;
};
int until(int n) {
  for (guard first; flag more = n; --n) {
  }
  return n;
}
int counted_down(int n) {
  for (guard first; int more = n; --n) {
    guard each;
  }
  return n;
}
