/* Initializes file-scope objects from address constants, then tests the same kinds of address
   inside a function. */
int f(void);
int x;
int a[4];
int (*fp)(void) = &f;
int (*fp_plain)(void) = f;
int *through_indirection = &*&x;
int *element = &*(a + 1);
int *subscript = &a[1];
int truth = &a[1] && 1;
int choice = &a[1] ? 1 : 2;
void g(void) {
  int r = &a[1] && 1;
  if (&x) r++;
}
