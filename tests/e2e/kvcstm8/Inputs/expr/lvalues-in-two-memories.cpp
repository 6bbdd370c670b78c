// Selects between objects in different memories, then stores to, increments, reads or takes the
// address of the one chosen.
struct S { int x; char y[3]; };
__near S ns; __far S fs; extern const __near S cns;
__near int a; __far int b; __tiny int t; __eeprom __no_init int e;
__near int na[3]; __far int fa[3];
void store(int c) { (c ? a : b) = 1; }
// Makes the choice of `store` with the operands exchanged, so that each memory comes first once.
void store_swapped(int c) { (c ? b : a) = 1; }
void tiny_near(int c) { (c ? t : a) = 1; }
void increment(int c) { (c ? a : b)++; }
void member(int c) { (c ? ns : fs).x = 2; }
int const_member(int c) { return (c ? cns : fs).x; }
// Arrays decay to pointers here, so the choice is between two pointer values, and the subscript
// applies to the result.
void element(int c) { (c ? na : fa)[1] = 3; }
int no_common_memory(int c) { return c ? t : e; }
void member_of_far(int c) { (c ? a : fs.x) = 4; }
void typed(int c) { char *x = &(c ? a : b); char *y = &(c ? b : a); char *z = &(c ? t : a); char *m = &fs.x; }
void refused(int c) { (c ? t : e) = 1; }
