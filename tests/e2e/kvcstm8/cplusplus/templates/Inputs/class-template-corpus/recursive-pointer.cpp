// A template whose instance holds pointers to other instances of itself.
template<class T> struct Node { T v; Node<T*>* deeper; Node<T>* next; };
struct Plain { int v; void* deeper; void* next; };
Node<int> n;
typedef char n_size[sizeof(n) == sizeof(Plain) ? 1 : -1];
void f() { n.next = &n; n.deeper = 0; }
