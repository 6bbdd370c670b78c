/* peer: none (C++) */
// Virtual calls through a pointer to the base class reach each object's own overrider, and a
// delete through that pointer runs the derived class's destructor before the base's; the
// objects come from the heap. The last call reaches a pure virtual function while the base
// class's constructor runs, a fault of the program that aborts it.
#include "harness.h"

class Shape {
public:
  Shape() {}
  virtual ~Shape() { printf("~Shape "); }
  virtual int Area() const = 0;
  virtual const char* Name() const { return "shape"; }
};

class Square : public Shape {
public:
  Square(int side) : side_(side) {}
  ~Square() { printf("~Square "); }
  int Area() const { return side_ * side_; }
  const char* Name() const { return "square"; }

private:
  int side_;
};

class Strip : public Shape {
public:
  Strip(int length) : length_(length) {}
  int Area() const { return length_; }

private:
  int length_;
};

// Eager's constructor runs with Eager's table in the object, whose entry for the pure
// function is the library's stop.
class Eager {
public:
  Eager() {
    printf("calling ");
    Call(this);
  }
  virtual int Value() const = 0;
  static void Call(Eager* eager) { eager->Value(); }
};

class Late : public Eager {
public:
  int Value() const { return 1; }
};

int main(void) {
  Shape* shapes[2];
  int i;
  shapes[0] = new Square(5);
  shapes[1] = new Strip(9);
  for (i = 0; i < 2; ++i) printf("%s %d\n", shapes[i]->Name(), shapes[i]->Area());
  for (i = 0; i < 2; ++i) delete shapes[i];
  printf("\n");
  Late late;
  printf("not reached\n");
  return 0;
}
