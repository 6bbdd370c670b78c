// Aggregates whose elements are built one by one, with exceptions on: an exception while a
// later element (or a member without a destructor) is built destroys the ones built before it,
// the last first; a run of default-constructed elements counts as one array.
struct part {
  part();
  part(int);
  ~part();
  int v;
};

int measure();

struct rack {
  part slots[3];
  part lid;
  int weight;
};

int local_static() {
  static rack kept = {{part(1)}, part(2), measure()};
  return kept.weight;
}

int automatic() {
  rack made = {{3, 4}, 5, measure()};
  return made.weight;
}

struct duo {
  part left;
  part right;
};

int fallback();

int guarded() {
  try {
    duo inside = {6, 7};
    return inside.right.v;
  } catch (...) {
    return fallback();
  }
}
