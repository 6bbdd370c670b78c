int x = 5;
int arr[3] = {1, 2, 3};
namespace n {
int y = 7;
}
int seven() { return 7; }

// Addresses as written arguments: a variable's, an array's first element, a namespace
// member's, a routine's (by its name and with "&"); a negative integer beside them.
template<int* P> int get() { return *P; }
template<int (*F)()> int call() { return F(); }
template<int N> int neg() { return N; }

int main() {
  return get<&x>() + get<arr>() + get<&n::y>() + call<seven>() + call<&seven>() + neg<-1>();  // 26
}
