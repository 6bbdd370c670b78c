// Arrays of a class with a destructor in static storage, built with exceptions on: each array
// by the run-time construction that destroys the elements it built when one throws, then its
// destruction registered for the program's end through a cleanup routine of its own.
struct cell {
  cell();
  ~cell();
  int v;
};

cell row[3];
cell grid[2][3];

int pick() {
  static cell local[2];
  return local[1].v + row[2].v + grid[1][2].v;
}
