// Templates of a namespace, named qualified and through a using-directive.
namespace N { template<class T> struct B { T x; T y; }; }
N::B<char> b;
using namespace N;
B<short> s;
typedef char b_size[sizeof(b) == 2 && sizeof(s) == 2 * sizeof(short) ? 1 : -1];
