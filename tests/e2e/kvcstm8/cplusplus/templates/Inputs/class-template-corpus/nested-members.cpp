// Members of instance type, in a plain class and in another instance.
template<class T> struct A { T x; };
struct M { A<char> c; A<int> i; };
struct PlainM { char c; int i; };
template<class T> struct Outer { A<T> inner; A<T*> pointer; };
struct PlainOuter { char inner; char* pointer; };
typedef char m_size[sizeof(M) == sizeof(PlainM) ? 1 : -1];
typedef char outer_size[sizeof(Outer<char>) == sizeof(PlainOuter) ? 1 : -1];
