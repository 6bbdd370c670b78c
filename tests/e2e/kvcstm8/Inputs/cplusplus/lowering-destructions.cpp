// Local objects with a constructor and a destructor: one for the whole routine, one per round
// of a loop left by break and by return, one in an inner block.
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
