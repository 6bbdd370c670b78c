/* A local array passed by its address; the callee reads its second element. */
int second(int *p) { return *(p + 1); }
int main(void) {
  int pair[2];
  pair[0] = 3;
  pair[1] = 4;
  return second(pair) + pair[0];
}
