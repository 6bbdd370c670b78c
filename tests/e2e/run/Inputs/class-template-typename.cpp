/* Member types named through a class that depends on the template's parameters
   ("typename A<T>::I"): the prototype takes each as a dependent member type, and each instance
   names the member type of its own instance of A. main returns 7 + 'x' + 300 = 427 (0x01AB). */
template<class T> struct A {
  typedef T I;
  typedef T* P;
};

template<class T> struct B {
  typename A<T>::I w;
  typedef typename A<T>::I J;
  typedef typename A<T>::P Q;
  J get() { return w; }
  Q at() { return &w; }
};

B<long> wide;
B<char> narrow;

int main() {
  wide.w = 7;
  narrow.w = 'x';
  *wide.at() += 0;
  B<int> local;
  local.w = 300;
  // A member of the wrong instance shows in the sizes: each wrong one adds 1000.
  int faults = (sizeof(wide) == sizeof(long) ? 0 : 1000) + (sizeof(narrow) == 1 ? 0 : 1000);
  return int(wide.get()) + narrow.get() + *local.at() + faults;
}
