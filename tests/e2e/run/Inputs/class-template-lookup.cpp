/* Unqualified calls whose functions are found through the class template instances among their
   argument types: in the template's namespace, in the namespaces of the type arguments (also
   nested in another instance and through a pointer), and of a base of an instance named only
   through a pointer (the instance is defined for the lookup); also an operator. main returns
   1 + 20 + 300 + 4 + 50 + 600 = 975 (0x03CF). */
namespace shelf {
template<class T> struct Box {
  T v;
  Box(T x) : v(x) { }
};
int open(Box<int>& b) { return b.v; }
bool operator==(const Box<char>& a, const Box<char>& b) { return a.v == b.v; }
}

namespace tags {
struct Tag { int t; };
int weigh(shelf::Box<Tag>* p) { return p->v.t; }
int weigh(shelf::Box<shelf::Box<Tag> >& p) { return p.v.v.t * 10; }
struct Base { };
int level(Base*) { return 4; }
}

template<class T> struct Holder : tags::Base { T t; };


int main() {
  shelf::Box<int> one(1);
  tags::Tag tag = {20};
  shelf::Box<tags::Tag> tagged(tag);
  tags::Tag big = {30};
  shelf::Box<tags::Tag> inner(big);
  shelf::Box<shelf::Box<tags::Tag> > nested(inner);
  Holder<long>* never = 0;
  shelf::Box<char> a('a'), b('a'), c('c');
  return open(one) + weigh(&tagged) + weigh(nested) + level(never) + (a == b ? 50 : 0) +
         (a == c ? 0 : 600);
}
