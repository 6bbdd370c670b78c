// Traits read through a parameter: a member type, a member value as a constant, and a
// member of a dependent base named through this->.
struct Narrow { typedef char value_type; enum { size = 3 }; };
struct Wide { typedef long value_type; enum { size = 2 }; };
template<class T> struct Base { typename T::value_type stored; };
template<class T> struct Store : Base<T> {
  typename T::value_type items[T::size];
  typename T::value_type get() const { return this->stored; }
};
Store<Narrow> sn;
Store<Wide> sw;
typedef char narrow_items[sizeof(sn.items) == 3 ? 1 : -1];
typedef char wide_items[sizeof(sw.items) == 2 * sizeof(long) ? 1 : -1];
char* cp = &sn.stored;
long* lp = &sw.items[1];
long take() { return sw.get() + sn.get(); }
