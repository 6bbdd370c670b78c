/* Truth values stored into and tested as _Bool. */
_Bool b;
int hits;

void bit3(unsigned x) { b = ((x >> 3) & 1) != 0; }
void greater(int x, int y) { b = (x > y); }
void masked(unsigned x) {
  if ((_Bool)((x & 8) >> 3) != 0) hits++;
}

int main(void) {
  int sum = 0;
  bit3(8);
  sum += b;
  bit3(7);
  sum += b * 2;
  greater(3, 2);
  sum += b * 4;
  masked(8);
  masked(4);
  return sum + hits * 8;
}
