// Unwinding from f destroys lock before either handler runs; an int reaches the first.
void f(int);
struct Lock {
  Lock();
  ~Lock();
};
void g(int x) {
  try {
    Lock lock;
    f(x);
  } catch (int e) {
    f(e);
  } catch (...) {
    f(0);
  }
}
