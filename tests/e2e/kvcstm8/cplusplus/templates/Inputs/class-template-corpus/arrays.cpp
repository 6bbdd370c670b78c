// Arrays of instances and instances of arrays' element types.
template<class T> struct Cell { T v; };
Cell<short> row[3];
template<class T> struct Grid { Cell<T> cells[4]; };
typedef char row_size[sizeof(row) == 3 * sizeof(Cell<short>) ? 1 : -1];
typedef char grid_size[sizeof(Grid<char>) == 4 ? 1 : -1];
void f() { row[1].v = row[0].v; }
