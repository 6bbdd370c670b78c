/* A caller above its callee: returning from it goes to a smaller line number. */
int later(int v);
int main(void) {
  int r = later(2);
  return r + 1;
}
int later(int v) {
  v = v * 3;
  return v;
}
