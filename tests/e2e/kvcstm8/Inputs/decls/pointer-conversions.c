/* Assigns between near, far and tiny pointers, implicitly and once through a cast. */
char __near *n;
char __far *f;
char __tiny *t;
void g(void) {
  f = n;
  n = f;
  n = (char __near *)f;
  t = n;
}
