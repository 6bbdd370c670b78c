/* Casts addresses to integers, both of a real object and of members and elements reached from
   address 0. */
struct S { int a; int b; };
int x;
/* With the base at 0, the address of `b` is its offset, the size of one int. */
unsigned member_offset(void) { return (unsigned)&((struct S *)0)->b; }
unsigned element_offset(void) { return (unsigned)&((int *)0)[3]; }
unsigned object_address(void) { return (unsigned)&x; }
char narrowed_address(void) { return (char)&x; }
