// Where the calls of a C++ unit with exceptions unwind to: nowhere from a __nounwind routine;
// to the rethrow landing from an interrupt and from main, which no caller may take an
// exception from; to a landing that leaves the routine from any other routine.
void g();
int h(int);
__nounwind void f() { g(); }
__nounwind int k(int x) { return x ? h(x) : h(x + 1); }
#pragma vector = 5
__interrupt void tick() { g(); }
int main() {
  g();
  return h(1);
}
void plain() { g(); }
