/* Names qualified by a class template instance: a member typedef, a nested class and a class
   nested in it, a static member function (also called through the template's own name inside
   it), an enumerator; the same through a namespace's template, after "N::" and "::N::". main
   returns 'x' + 5 + 1 + 7 + 4 + 1 + (9 + 2 + 30) = 179 (0x00B3). */
template<class T> struct A {
  typedef T I;
  struct N {
    T k;
    struct M { T m; };
  };
  static T zero() { return T(0); }
  static T one() { return T(A<T>::zero() + 1); }
  enum { K = 4 };
};

namespace space {
template<class T> struct B {
  typedef T I;
  struct In { T i; };
  static T nine() { return T(9); }
  enum { K = sizeof(T) };
};
}

space::B<long>::I far_away = 30;
::space::B<char>::In inner = {2};

int main() {
  A<char>::I c = 'x';
  A<long>::I wide = 5;
  A<int>::N::M mm;
  mm.m = 7;
  // A typedef of the wrong instance shows in the sizes: each wrong one adds 1000.
  int faults = (sizeof(c) == 1 ? 0 : 1000) + (sizeof(wide) == 4 ? 0 : 1000) + (sizeof(A<char>::N) == 1 ? 0 : 1000) +
               (sizeof(far_away) == 4 ? 0 : 1000) + (space::B<short>::K == 2 ? 0 : 1000);
  return c + int(wide) + A<int>::one() + mm.m + A<int>::K + int(sizeof(A<char>::N::M)) + faults +
         space::B<int>::nine() + inner.i + int(far_away);
}
