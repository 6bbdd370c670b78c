// sizeof of a parameter type and of an instance inside another template.
template<class T> struct Inner { T x; char c; };
template<class T> struct Outer { char a[sizeof(Inner<T>) + 1]; char b[sizeof(T)]; };
typedef char o_size[sizeof(Outer<long>) == sizeof(Inner<long>) + 1 + sizeof(long) ? 1 : -1];
