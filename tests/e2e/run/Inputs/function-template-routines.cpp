/* Routines beside function templates of their names: each call's arguments deduce the
   template, and the routine is chosen because it converts an argument better than the
   template's parameter that deduction leaves alone, or because the template cannot be
   deduced; no instance is made. main returns 1 + 20 + 300 + 6 = 327 (0x0147); a template
   chosen instead (9000) shows in the value. */
int pick(int a, int b) { return a + b; }
template <class T> int pick(T a, char b) { return 9000; }

long widen(long a, int b) { return a * b; }
template <class T> long widen(T a, long b) { return 9000; }

struct Meter {
  int value;
};
int measure(Meter& m, int scale) { return m.value * scale; }
template <class T> int measure(const T& m, long scale) { return 9000; }

int count(int n, const char* text) { return n + text[0] - 'a'; }
template <class T> int count(T* n, const char* text) { return 9000; }

int main() {
  Meter m = {60};
  int x = 3;
  return pick(0, 1) + int(widen(10L, 2)) + measure(m, 5) + count(x, "dcba");
}
