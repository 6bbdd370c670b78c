// Constructors add n to a running balance and destructors subtract it, so its value shows which
// locks are alive when a routine reads it.
int balance;
struct lock {
  int n;
  lock(int v) : n(v) { balance += v; }
  lock(const lock& other) : n(other.n) { balance += n; }
  ~lock() { balance -= n; }
  int get() const { return n; }
};
void use(const lock& held) { balance += held.get(); }
int add(const lock& a, const lock& b) { return a.get() + b.get(); }
void take(lock copy) { balance += copy.n; }

// From a balance of 0, building gives 3, use makes it 6 and the destructor leaves 3.
void statement() { use(lock(3)); }
int initializer() {
  int x = lock(4).get();
  return x;
}
void newest_first() { add(lock(1), lock(2)); }
void only_if_built(int a) { a && lock(6).get(); }
void elided() { lock here = lock(5); }
void by_value(lock& source) { take(source); }
int returned() {
  lock outer(1);
  return lock(9).get();
}
void returned_void() { return use(lock(8)); }
int referred(int a) {
  // Binding to held keeps the outer temporary until the block ends; the inner lock(1) ends with
  // this declaration.
  const lock& held = lock(a + lock(1).get());
  int v = held.get();
  return v;
}
int built_from(int a) {
  lock x(lock(a).get());
  return x.get();
}
