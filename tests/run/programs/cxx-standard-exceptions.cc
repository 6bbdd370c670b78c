/* peer: none (C++) */
// The standard exceptions the library throws: new past the end of the heap throws
// std::bad_alloc (the count kept across the calls survives the unwinding), caught by a
// reference to it, and a dynamic_cast to a reference that fails throws std::bad_cast, caught
// by a reference to std::exception; what() names each.
#include "harness.h"

namespace std {
class exception {
public:
  exception() {}
  virtual ~exception();
  virtual const char* what() const;
};
class bad_alloc : public exception {
public:
  bad_alloc() {}
  ~bad_alloc();
  const char* what() const;
};
class bad_cast : public exception {
public:
  bad_cast() {}
  ~bad_cast();
  const char* what() const;
};
}  // namespace std

struct Block {
  char bytes[100];
};

struct Shape {
  virtual ~Shape() {}
};
struct Circle : Shape {};
struct Square : Shape {};

void fill() {
  int count = 0;
  try {
    for (;;) {
      new Block;
      ++count;
    }
  } catch (std::bad_alloc& failure) {
    printf("bad_alloc after %d: %s\n", count, failure.what());
  }
}

void cast(Shape& shape) {
  try {
    Circle& circle = dynamic_cast<Circle&>(shape);
    printf("circle %d\n", &circle == &shape);
  } catch (std::exception& failure) {
    printf("caught %s\n", failure.what());
  }
}

int main() {
  fill();
  Circle circle;
  Square square;
  cast(circle);
  cast(square);
  printf("done\n");
  return 0;
}
