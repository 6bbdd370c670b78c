/* peer: none (C++) */
// A virtual base with no data of its own besides its own virtual base's shares the table
// pointer of the class deriving from it: calls, member reads, casts and a destruction through
// each of the three classes reach the same object. An empty base does not keep a class from
// sharing the pointer either: Round is as large as the same hierarchy without Mark.
#include "harness.h"

struct Holder {
  int c;
  Holder(int v) : c(v) {}
  virtual int Get() const { return c; }
  virtual ~Holder() { printf("~H%d ", c); }
};
struct Thin : virtual Holder {
  Thin() : Holder(1) {}
  int Get() const { return c * 10; }
  ~Thin() { printf("~T "); }
};
struct Top : virtual Thin {
  int t;
  Top(int v) : Holder(v), t(3) {}
  virtual int More() const { return t + c; }
  ~Top() { printf("~P%d ", t); }
};

int Read(const Holder& holder) { return holder.Get(); }

struct Mark {};
struct Shape : Mark {
  virtual int Id() const { return 1; }
};
struct Round : virtual Shape {
  int r;
  Round(int v) : r(v) {}
  int Id() const { return 20 + r; }
  virtual int Size() const { return r * 2; }
};
struct PlainShape {
  virtual int Id() const { return 1; }
};
struct PlainRound : virtual PlainShape {
  int r;
};

int main() {
  {
    Top top(7);
    Thin* thin = &top;
    Holder* holder = &top;
    printf("%d %d %d %d %d\n", holder->Get(), thin->Get(), top.More(), Read(top), thin->c);
    Top* back = dynamic_cast<Top*>(holder);
    Thin* side = dynamic_cast<Thin*>(holder);
    printf("%d %d %d\n", back == &top, side == thin, back->t);
    Holder* made = new Top(5);
    printf("%d ", made->Get());
    delete made;
  }
  printf("\n");
  {
    Round round(4);
    Shape* shape = &round;
    Mark* mark = &round;
    printf("%d %d %d ", shape->Id(), round.Size(), round.r);
    printf("%d %d ", (void*)mark == (void*)shape, dynamic_cast<Round*>(shape) == &round);
    printf("%d", sizeof(Round) == sizeof(PlainRound));
  }
  printf("\n");
  return 0;
}
