/*
 * Declares variables in nested, reopened and global scopes; both blocks of `N` add to one
 * namespace.
 */
namespace N {
  int x;
  namespace M { int y; }
}
namespace N { int z; }
namespace std { int w; }
int N;
namespace A::B { }
