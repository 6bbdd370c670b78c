// Pointers converted to bases: a base at the object's start shares its address; another one
// moves the pointer, but not a null pointer and not `this`.
struct first { int a; };
struct second { int b; };
struct both : first, second {
  second *own() { return this; }
};

first *to_first(both *p) { return p; }
second *to_second(both *p) { return p; }
second *own_of(both *p) { return p->own(); }
