// Overloads `move` on its parameter types beside a static member function, which has no `this`.
struct Shape {
  void move(int dx, int dy);
  static int count();
  void move(long d);
  int area;
  void move(int, int);
  mutable void resize();
};
Shape shape;
