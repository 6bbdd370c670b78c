// Copy assignment operators the compiler defines, declared "= default" or by the compiler
// itself. Bases first, then members in their order; a part whose class has an assignment
// operator of its own is assigned by it, every other part as a whole (an array by one block
// copy, or element by element by their operator); the table pointer stays the object's own.
struct Log {
  Log& operator=(const Log& other);
  int lines;
};

struct Base {
  Base& operator=(const Base& other);
  int flags;
};

struct Frame : Base {
  Frame& operator=(const Frame&) = default;
  int id;
  Log log;
  char name[4];
};

struct Shape {
  virtual int area();
  Shape& operator=(const Shape&) = default;
  int width;
};

// An array of such parts is assigned element by element in a loop.
struct Panel {
  Panel& operator=(const Panel&) = default;
  Log logs[3];
};

// A class that declares no assignment operator gets the same from the compiler.
struct Record {
  int key;
  Log log;
};

void assign_frame(Frame& to, const Frame& from) { to = from; }
void assign_record(Record& to, Record& from) { to = from; }
void assign_panel(Panel& to, const Panel& from) { to = from; }
void assign_shape(Shape& to, Shape& from) { to = from; }
