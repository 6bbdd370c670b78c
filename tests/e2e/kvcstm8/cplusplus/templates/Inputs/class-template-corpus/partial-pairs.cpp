// Partial specializations of two parameters: equal types, a pointer to the other.
template<class T, class U> struct P { char a[1]; };
template<class T> struct P<T, T> { char a[2]; };
template<class T> struct P<T*, T> { char a[3]; };
typedef char p1[sizeof(P<char, long>) == 1 ? 1 : -1];
typedef char p2[sizeof(P<char, char>) == 2 ? 1 : -1];
typedef char p3[sizeof(P<int*, int>) == 3 ? 1 : -1];
