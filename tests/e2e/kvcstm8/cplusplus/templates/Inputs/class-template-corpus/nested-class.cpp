// A class nested in a class template uses the template's parameter.
template<class T> struct List { struct Node { T value; Node* next; }; Node head; };
List<long> l;
typedef char node_size[sizeof(List<long>::Node) == sizeof(long) + sizeof(void*) ? 1 : -1];
void f() { l.head.next = &l.head; l.head.value = 3; }
