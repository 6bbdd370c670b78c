// Variables and a class in nested namespaces.
namespace a {
namespace b {
int x = 1;
struct s {
  int m;
};
s y;
}  // namespace b
namespace c {
long z = 2;
}
}  // namespace a
int top = 3;
