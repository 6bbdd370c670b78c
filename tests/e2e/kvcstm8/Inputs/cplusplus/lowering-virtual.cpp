// Dynamic classes for the back end: tables, table pointers, virtual calls.
class shape {
public:
  shape() : sides(0) {}
  virtual ~shape() { sides = -1; }
  virtual int area() { return 0; }
  virtual int corners() = 0;
  // `area()` is dispatched on the object's own type, so a `square` gives 4 * 2 = 8 and not 0.
  int twice() { return area() * 2; }
  int sides;
};

class square : public shape {
public:
  int area() { return 4; }
  int corners() { return 4; }
};

shape *pick(int which);

int area_of(shape *s) { return s->area(); }
int picked_corners() { return pick(1)->corners(); }
int through_derived(square *q) { return q->area(); }
// The conversion to the base does not change which function runs: `corners()` is pure in `shape`,
// and `square`'s gives 4.
int through_base(square *q) {
  shape *s = q;
  return s->corners();
}
int twice_of(shape *s) { return s->twice(); }
int built() { square q; return q.corners(); }
