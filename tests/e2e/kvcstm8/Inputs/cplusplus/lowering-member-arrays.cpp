/* A member array of objects built by their default constructor: the whole array by one call
   of the run-time routine, before the member declared after it. */
class event {
public:
  event() : kind(0), data(0) {}
  int kind;
  int data;
};

class queue {
public:
  queue() : head(0) {}
  event slots[3];
  int head;
};

int use() {
  queue q;
  return q.head + q.slots[1].kind;
}
