/* One routine: converted, it stops at the optimizer's seam. */
int twice(int a) { return a * 2; }
