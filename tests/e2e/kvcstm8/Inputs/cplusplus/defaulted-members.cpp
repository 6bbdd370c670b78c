// Members declared "= default": defined by the compiler where they are used (or, outside the
// class, where the definition stands), as it defines the members it declares itself; one that
// would do nothing needs no call at all.
struct Part { Part(); ~Part(); int v; };

struct Whole {
  Whole() = default;
  ~Whole() = default;
  Part part;
};

struct Plain {
  Plain() = default;
  Plain(const Plain&) = default;
  int n;
};

struct Later {
  Later();
  Part part;
};
Later::Later() = default;

struct Shape {
  virtual ~Shape() = default;
  virtual int area() { return 0; }
};

struct Gate {
  virtual void open() = delete;
  virtual void close();
};
void Gate::close() {}

int use() {
  Whole whole;
  Plain plain;
  Plain copy(plain);
  Later later;
  Shape shape;
  return copy.n + whole.part.v + later.part.v + shape.area();
}
