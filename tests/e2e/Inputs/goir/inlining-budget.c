/* Two calls for the budgeted inlining phase at the high level: big, called in a nested loop,
   gains the most per cost but costs more than the unit's budget; small, called once, gains
   less per cost and fits. */
int sink;
int big(int a) {
  int t = a * 3;
  if (t > 20) t -= 7;
  sink += t; sink ^= a; sink -= a * 5; sink |= a + 1;
  sink += a * 7; sink ^= a + 2; sink -= a * 9; sink |= a + 3;
  sink += a * 7; sink ^= a + 2; sink -= a * 9; sink |= a + 3;
  sink += a * 7; sink ^= a + 2; sink -= a * 9; sink |= a + 3;
  sink += a * 7; sink ^= a + 2; sink -= a * 9; sink |= a + 3;
  return t + a;
}
int small(int a) {
  sink += a; if (a > 3) sink ^= 5;
  sink += a * 11; sink ^= a + 4; sink -= a * 13; sink |= a + 5;
  return sink;
}
int main(void) {
  int x = 0;
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 2; j++) x += big(i + j);
  return (x + small(2)) & 0x7F;
}
