/* Classes derived from class template instances: the base instance is defined for the base
   clause, its constructor runs for the derived object (each base of two instances of one template
   by its own initializer), its members are reached through the derived class and its virtual
   member is overridden; a base instance's member is named through the object with the instance
   as qualifier, while a data member named like the template is compared after "." and "->".
   main returns (7 + 1) + 70 + 'x' + 3 + 2 + 60 + 400 + 4000 + 8000 = 12663 (0x3177). */
template<class T> struct Box {
  T v;
  Box(T x) : v(x) { }
  T get() { return v; }
  virtual T scaled() { return T(v + 1); }
  virtual ~Box() { }
};

struct D : Box<int> {
  D() : Box<int>(7) { }
  int scaled() { return v * 10; }
};

struct C : public Box<char> {
  C() : Box<char>('x') { }
};

struct Both : Box<long>, Box<unsigned char> {
  Both() : Box<long>(3), Box<unsigned char>(2) { }
  long wide() { return Box<long>::get(); }
  int narrow() { return Box<unsigned char>::get(); }
};

struct Counts {
  int Box;
};

int through_base(Box<int>& b) { return b.scaled(); }

int main() {
  Box<int> plain(7);
  D d;
  C c;
  Both both;
  // A base of the wrong size shows: each wrong one adds 1000.
  int faults = (sizeof(Both) == sizeof(Box<long>) + sizeof(Box<unsigned char>) ? 0 : 1000) +
               (sizeof(D) == sizeof(Box<int>) ? 0 : 1000);
  Both* to_both = &both;
  // A base instance's member named through the object: 3 * 20 + 2 * 200.
  int picked = both.Box<long>::get() * 20 + to_both->Box<unsigned char>::get() * 200;
  Counts counts = {5};
  Counts* to_counts = &counts;
  int compared = (counts.Box < 9) * 4000 + (to_counts->Box < 9 && to_counts->Box > 1) * 8000;
  return through_base(plain) + through_base(d) + c.get() + both.wide() + both.narrow() + picked + compared + faults;
}
