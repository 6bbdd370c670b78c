/* Routines declared after function templates of their names, declared again and defined
   later: each is an overload beside the template, also where its type is the type of one of
   the template's instances. Plain calls choose the routine, "<>" and arguments the routine
   cannot take exactly choose the template. main returns
   6 + 40 + 500 + 7 + 3 + 20 + 300 + 1 = 877 (0x036D), as the host C++ compiler's build does. */
template <class T> T pick(T a) { return a + 1; }
int pick(int a);
template <class T> T pick(T a, T b) { return a + b; }
long pick(long a, long b);
char pick(char a) { return a; }
int pick(int a) { return a * 2; }
long pick(long a, long b) { return a * b; }

namespace Units {
template <class T> int raw(T quantity) { return int(sizeof(T)) * 10; }
int raw(int quantity);
}  // namespace Units
int Units::raw(int quantity) { return quantity * 100; }

int twice() {
  extern int pick(int);
  return pick(3);
}

int main() {
  return twice() + int(pick<long>(20L, 20L)) + Units::raw(5) + pick('\7') + pick<int>(2) + Units::raw('x') * 2 +
         int(pick(15L, 20L)) + pick<>(0);
}
