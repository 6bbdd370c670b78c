// A member typedef of an instance is the argument's type.
template<class T> struct Traits { typedef T value_type; typedef T* pointer; };
Traits<short>::value_type s;
Traits<short>::pointer p = &s;
typedef char traits_size[sizeof(Traits<long>::value_type) == sizeof(long) ? 1 : -1];
