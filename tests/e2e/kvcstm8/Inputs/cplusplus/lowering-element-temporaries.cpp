// Temporaries made by the initializers of an aggregate's elements end with the whole
// initializer, the newest first: after the last element, not after their own. With exceptions
// on, an exception while they live destroys them and the elements built, in the order built.
struct token {
  token(int);
  ~token();
  operator int() const;
};

struct cell {
  cell(int);
  ~cell();
  int v;
};

struct pair {
  int a;
  int b;
};

struct cells {
  cell first;
  cell second;
};

pair numbers = {token(1), token(2)};
cells built = {cell(token(3)), cell(4)};

int local(int n) {
  pair made = {token(5), token(6) + n};
  static pair kept = {token(7), 8};
  return made.b + kept.a;
}

int destroyed() {
  cells made = {cell(token(9)), cell(10)};
  return made.second.v;
}

int kept_cells() {
  static cells kept = {cell(token(11)), cell(12)};
  return kept.first.v;
}

// The temporary a reference member of a static aggregate is bound to is static as well and
// destroyed at the program's end; a local aggregate's lives until its block ends.
struct bound {
  const cell& held;
};
bound tied = {cell(13)};

#ifdef LOCAL_REFERENCE_MEMBER
int held_locally() {
  bound mine = {cell(14)};
  return mine.held.v;
}
#endif
