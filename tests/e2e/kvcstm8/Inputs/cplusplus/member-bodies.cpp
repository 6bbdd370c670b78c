// Defines member functions inside the class, whose bodies can call `later` before its declaration
// because they see the complete class.
struct Counter {
  int count;
  int next(int step) { return later(step); }
  int next(int step) { return step + 1; }
  int later(int step) { return step; }
};
