/* Small if-then-else shapes of assignments and returns, with main adding up what each gives
   over a few inputs. */
int pick(int c, int a, int b) {
  int x;
  if (c > 2) x = a; else x = b;
  return x;
}

int magnitude(int x) {
  if (x < 0) x = -x;
  return x;
}

int larger(int x, int y) {
  if (x < y) x = y;
  return x;
}

int chosen(int c, int a, int b) {
  if (c == 5) return a; else return b;
}

int calls;
#pragma inline=never
int counted(int v) { ++calls; return v; }

int with_call(int c, int a) {
  int x;
  if (c) x = counted(a); else x = 3;
  return x;
}

int main(void) {
  int r = 0;
  int i;
  for (i = -4; i < 7; ++i)
    r += pick(i, i * 3, 11) + magnitude(i - 2) * 5 + larger(i, 2) * 7 + chosen(i, 13, i) + with_call(i & 1, i);
  return r + calls;
}
