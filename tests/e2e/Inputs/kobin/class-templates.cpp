// Instances of class templates: two of one template with different arguments, one of a
// template with two parameters, and an instance whose member points to the instance itself.
template <class T> struct Box { T item; T get() const { return item; } };
template <class K, class V> struct Pair { K key; V value; };
template <class T> struct Node { Node* next; T value; };

Box<char> letter;
Box<int> number;
Pair<char, int> entry;
Node<int> head;

int sum() { return letter.get() + number.get() + entry.value + head.value; }
