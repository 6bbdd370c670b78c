// If a Cell constructor throws, its storage is released first and guard is destroyed afterwards.
typedef unsigned short size_t;
struct Arena { char bytes[16]; };
void* operator new(size_t, Arena&);
// Runs only when Cell(2) throws, matched by its Arena& parameter.
void operator delete(void*, Arena&);
struct Guard { Guard(); ~Guard(); };
struct Cell { Cell(int v); ~Cell(); int v; };
Cell* made;
void build(Arena& arena) {
  Guard guard;
  made = new Cell(1);
  made = new (arena) Cell(2);
}
