/* Jumps past a variable-length array's declaration into the array's scope. */
void f(int n) {
  goto inside;
  {
    int a[n];
  inside:
    a[0] = 0;
  }
}
