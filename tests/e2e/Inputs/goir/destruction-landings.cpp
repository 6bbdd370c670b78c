// Local objects of a C++ unit with exceptions: an exception passing a point destroys the objects
// built before it, innermost first, then goes where the routine unwinds to.
struct R {
  R();
  ~R();
};
void work(int);

int nested(int n) {
  R a;
  work(1);
  {
    R b;
    work(2);
    if (n) return 3;
  }
  work(4);
  return 0;
}

__nounwind void quiet() {
  R a;
  work(5);
}

int main() {
  R a;
  work(6);
  return 0;
}

void pair() {
  {
    R a;
    R b;
    work(7);
  }
  work(8);
}
