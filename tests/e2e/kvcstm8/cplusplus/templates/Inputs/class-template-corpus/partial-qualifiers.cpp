// A const argument and an array of four.
template<class T> struct Q { char a[1]; };
template<class T> struct Q<const T> { char a[2]; };
template<class T> struct Q<T[4]> { char a[4]; T t; };
typedef char q1[sizeof(Q<const char>) == 2 ? 1 : -1];
typedef char q2[sizeof(Q<char[4]>) == 5 ? 1 : -1];
typedef char q3[sizeof(Q<char[5]>) == 1 ? 1 : -1];
