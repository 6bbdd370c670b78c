// Arrays of class objects destroyed by the run-time routine: a member array after the
// destructor's body, a local array at the end of its block.
struct cell { cell(); ~cell(); int v; };
struct row { ~row() {} cell cells[3]; int n; };
int f() { cell a[4]; return a[1].v; }
void g() { row r; }
