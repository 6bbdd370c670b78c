// Member functions called on an object, through a pointer and on `this`, and a const member
// function called on a non-const object.
struct counter {
  int count;
  int step;
  int value() const { return count; }
  void add(int amount) { count = count + amount * step; }
  void bump() { add(1); }
};

int total(counter* other) {
  counter local;
  local.count = 0;
  local.step = 2;
  local.add(3);
  other->bump();
  return local.value() + other->value();
}
