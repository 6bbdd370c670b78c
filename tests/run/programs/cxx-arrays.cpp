/* peer: none (C++) */
// new[] and delete[] of classes: the constructors and destructors of every element counted,
// the elements destroyed last first through the count the cookie in front of the array
// keeps; an array of a class without a destructor has no cookie. The heap gives a freed
// block back to the next request that fits, and merges free neighbours for a larger one.
#include "harness.h"

static int built;
static int destroyed;
static char order[8];

class Element {
public:
  Element() : index_(built++) {}
  ~Element() { order[destroyed++] = (char)('0' + index_); }
  int Index() const { return index_; }

private:
  int index_;
};

class Plain {
public:
  Plain() : value_(7) {}
  int value_;
};

class Big {
public:
  char bytes[100];
};

int main(void) {
  Element* three = new Element[3];
  printf("built %d: %d %d %d\n", built, three[0].Index(), three[1].Index(), three[2].Index());
  delete[] three;
  printf("destroyed %d: %s\n", destroyed, order);
  Plain* plains = new Plain[4];
  printf("plain %d\n", plains[0].value_ + plains[3].value_);
  delete[] plains;
  Element* one = new Element;
  delete one;
  printf("one %d %d\n", built, destroyed);
  Big* a = new Big;
  Big* b = new Big;
  delete a;
  Big* c = new Big;
  printf("reused %d\n", c == a);
  delete b;
  delete c;
  Big* wide = (Big*)new char[250];
  printf("merged %d\n", (char*)wide == (char*)a);
  delete[] (char*)wide;
  return 0;
}
