// typename T::value_type in a template is the argument's member type.
template<class T> struct Holder { typedef T value_type; };
template<class C> struct Take { typename C::value_type v; };
Take<Holder<long> > t;
typedef char take_size[sizeof(t) == sizeof(long) ? 1 : -1];
void f() { long l = 5; t.v = l; }
