// A C++ unit of namespace-scope objects without initializers reaches the conversion: each
// defined object becomes a data object, a declared one does not.
namespace n {
int a;
namespace m {
long b[3];
}
}
int *p;
extern int declared;
extern "C" {
char c_linkage;
}
