/* Designated initializers that the lowering turns into positional ones. */
int runs[6] = { [1] = 2, [4] = 1 };
int reordered[4] = { [3] = 4, [0] = 1, 2 };
struct point { int x, y, z; };
struct point p = { .z = 3, .x = 1 };
int main(void) { return runs[1] + p.z + reordered[1]; }
