// An instance of a partial specialization is described by the template it specializes: its
// parameters and the arguments the instance was asked for (int*, not the specialization's int).
template <class T> struct P { T value; };
template <class T> struct P<T*> { T* pointer; };
P<int*> x;
P<char> y;
int sum() { return *x.pointer + y.value; }
