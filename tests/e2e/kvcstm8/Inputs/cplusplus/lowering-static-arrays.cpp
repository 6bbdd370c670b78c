// Arrays of a class with a destructor in static storage, built with exceptions on: each array
// by the run-time construction that destroys the elements it built when one throws, then its
// destruction registered for the program's end through a cleanup routine of its own. Elements
// a namespace-scope aggregate builds one by one are built in order, the aggregate destroyed whole.
struct cell {
  cell();
  cell(int);
  ~cell();
  int v;
};

struct pair {
  cell first;
  cell second;
  int tag;
};

cell row[3];
cell grid[2][3];
pair both = {1, 2, 3};
cell listed[2] = {cell(4), 5};

int pick() {
  static cell local[2];
  return local[1].v + row[2].v + grid[1][2].v;
}
