// Members destroyed after the destructor's body, last member first, however the body ends.
struct part {
  part();
  ~part();
  int v;
};

struct whole {
  whole() {}
  ~whole() {
    if (level) return;
    level = 1;
  }
  part first;
  int level;
  part second;
};

void use() { whole w; }
