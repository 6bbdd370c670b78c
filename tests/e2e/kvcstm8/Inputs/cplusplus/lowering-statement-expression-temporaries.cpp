int balance;
struct lock {
  int n;
  lock(int v) : n(v) { balance += v; }
  ~lock() { balance -= n; }
  int get() const { return n; }
};

int valued(int a) {
  int r = ({
    int v = lock(a).get();
    v + lock(1).get();
  });
  return r;
}
#ifdef DESTRUCTIBLE
int declared(int a) {
  return ({
    lock held(a);
    held.get();
  });
}
#endif
