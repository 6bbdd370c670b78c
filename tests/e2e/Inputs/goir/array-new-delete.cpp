// Allocates and frees an array of n objects while a local with a destructor is alive.
typedef unsigned short size_t;
struct Guard { Guard(); ~Guard(); };
struct Cell { Cell(); ~Cell(); int v; };
Cell* made;
void build(unsigned char n) {
  Guard guard;
  made = new Cell[n];
  delete[] made;
}
