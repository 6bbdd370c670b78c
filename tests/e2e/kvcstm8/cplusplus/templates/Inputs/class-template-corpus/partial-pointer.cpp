// A partial specialization for pointers and one for pointers to pointers.
template<class T> struct Kind { char a[1]; };
template<class T> struct Kind<T*> { char a[2]; T v; };
template<class T> struct Kind<T**> { char a[3]; };
typedef char k1[sizeof(Kind<int>) == 1 ? 1 : -1];
typedef char k2[sizeof(Kind<char*>) == 3 ? 1 : -1];
typedef char k3[sizeof(Kind<long**>) == 3 ? 1 : -1];
