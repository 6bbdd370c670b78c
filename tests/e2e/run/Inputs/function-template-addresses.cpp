int x = 5;
int arr[3] = {1, 2, 3};
namespace n {
int y = 7;
}
int seven() { return 7; }
struct S {
  int m;
  int get() const { return 9; }
};

// Addresses as written arguments: a variable's, an array's first element, a namespace
// member's, a routine's (by its name and with "&"), one taken by a pointer to const, members'
// by pointers to members; a negative integer beside them.
template<int* P> int get() { return *P; }
template<const int* P> int peek() { return *P; }
template<int (*F)()> int call() { return F(); }
template<int S::*M> int member(S s) { return s.*M; }
template<int (S::*F)() const> int call_member(S s) { return (s.*F)(); }
template<int N> int neg() { return N; }

int main() {
  S s = {4};
  return get<&x>() + get<arr>() + get<&n::y>() + call<seven>() + call<&seven>() + neg<-1>()  // 26
         + peek<&x>() + member<&S::m>(s) + call_member<&S::get>(s);                            // 18
}
