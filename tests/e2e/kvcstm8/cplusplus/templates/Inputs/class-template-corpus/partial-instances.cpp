// A specialization for instances of another template.
template<class T> struct Wrap { T w; };
template<class T> struct Is { enum { value = 0 }; };
template<class T> struct Is<Wrap<T> > { enum { value = 1 }; T inner; };
typedef char i1[Is<int>::value == 0 ? 1 : -1];
typedef char i2[Is<Wrap<long> >::value == 1 ? 1 : -1];
typedef char i3[sizeof(Is<Wrap<long> >) == sizeof(long) ? 1 : -1];
