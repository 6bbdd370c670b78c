// GNU C++ gives a class without data members the size 0; arrays of one are still built and
// destroyed element by element.
struct Guard { Guard(); ~Guard(); };
struct Tag { Tag(int); ~Tag(); };

struct Holder {
  Guard members[2];
  Holder();
};
Holder::Holder() {}

void locals() { Guard grid[2][3]; }

void listed() { Tag tags[2] = { Tag(7), Tag(8) }; }

Guard statics[4];
