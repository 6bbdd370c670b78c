// With exceptions: a call's class result bound to a reference to const lives as a local object.
struct T {
  T();
  ~T();
  int w() const;
};
int f();
int h(int, int);
T make();

int kept() {
  const T& r = make();
  f();
  return h(r.w(), 0);
}
