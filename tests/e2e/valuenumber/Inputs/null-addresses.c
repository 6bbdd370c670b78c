/* A variable's address against the null pointer: the linker never places a variable at 0,
   but one given an absolute address may be there. */
unsigned char v;
__no_init unsigned char at_zero @ 0x0;

int is_null(void) { return &v == 0; }
int not_null(void) { return 0 != &v; }
int placed(void) { return &at_zero == 0; }
