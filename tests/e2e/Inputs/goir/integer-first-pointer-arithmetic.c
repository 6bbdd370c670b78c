/* Pointer arithmetic written with the integer first is the same arithmetic: the pointer is
   stepped by the integer, in a routine's code and when an initializer folds it. */
int a[4];
char text[8];

int *step_written_pointer_first(void) { return a + 1; }
int *step_written_integer_first(void) { return 1 + a; }
int element_through_integer_first(int i) { return *(i + a); }
int folded_integer_first_address(void) { return (int)(1 + (char *)1); }
char *constant_integer_first_address(void) { static char *p = 3 + text; return p; }
