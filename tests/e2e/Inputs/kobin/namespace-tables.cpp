// Dynamic classes in a namespace: a class and an instance of a class template.
namespace N {
struct W { char t; virtual char get() { return t; } };
template <class T> struct V { T t; virtual T get() { return t; } };
}  // namespace N

N::W cw;
N::V<char> cv;

int z() { return cw.get() + cv.get(); }
