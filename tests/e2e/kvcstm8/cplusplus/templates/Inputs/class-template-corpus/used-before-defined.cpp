// A pointer to an instance named before the template's definition, used after it.
template<class T> struct Fwd;
template<class T> struct Fwd { T a; T b; };
struct User { Fwd<int>* p; int get() { return p->a + p->b; } };
Fwd<long> f;
typedef char f_size[sizeof(f) == 2 * sizeof(long) ? 1 : -1];
