// An array of a class whose default constructor takes a defaulted argument: the run-time
// routine calls a routine of `this` alone, which calls the constructor with the default.
struct cell { int v; cell(int x = 7) : v(x) {} };

cell grid[4];

int f() {
  cell row[2];
  return row[1].v;
}
