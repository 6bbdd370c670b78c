// A class whose objects count themselves in `balance`: built, they add their value; destroyed,
// they take it away again.
int balance;
struct lock {
  int n;
  lock(int v) : n(v) { balance += v; }
  ~lock() { balance -= n; }
  int get() const { return n; }
  bool ok() const { return n != 0; }
};
