template<class T> T twice(T x) { return x + x; }
// A body that calls further instances: they are made while the unit's instances are defined.
template<class T> T quad(T x) { return twice(twice(x)); }
namespace Units {
template<class T, class U> T scaled(T x, U by) { return T(x * by); }
}
