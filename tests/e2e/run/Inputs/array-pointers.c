/* Local arrays reached through pointers that hold only their address: stores and reads through
   those pointers mixed with reads and stores by name, copies into a second pointer, calls the
   array's address never reaches, a loop, and a pointer handed to a callee that writes through
   it. Every read must see the last store, whichever way it went. */
int g;
int *kept;

void touch(void) { g += 3; }
void fill(int *p) { p[1] = 40; }

/* A store through the pointer, read back by name and through the pointer. */
int by_name(int k) {
  int a[4];
  int *p = a;
  a[1] = 0;
  p[1] = k;
  p[1] = p[1] + 1;
  a[1] += 10;
  return p[1] + p[1] + a[1];
}

/* A store by name between two reads through the pointer. */
int name_between(int k) {
  int a[3];
  int *p = a;
  p[2] = 1;
  int before = p[2] + p[2];
  a[2] = k;
  return before + p[2] + p[2];
}

/* The second pointer is a copy of the first, one element on. */
int copied(int k) {
  int a[3];
  int *p = a;
  int *q = p + 1;
  p[1] = 1;
  int before = p[1] + p[1];
  q[0] = k;
  return before + p[1] + p[1];
}

/* Calls the address never reaches leave the array alone; the store before them stays. */
int across_calls(int k) {
  int a[2];
  int *p = a;
  p[0] = k;
  p[0] = k + 1;
  touch();
  int before = p[0] + p[0];
  touch();
  return before + a[0];
}

/* Elements written and read through the pointer in a loop, then read by name. */
int looped(int k) {
  int a[5];
  int *p = a;
  int sum = 0;
  for (int i = 0; i < 5; ++i) {
    p[i] = i * k;
    sum += p[i] + p[i];
  }
  a[2] = 100;
  for (int i = 0; i < 5; ++i) sum += p[i];
  return sum + a[4];
}

/* A pointer handed to a callee: the callee's store is seen. */
int passed(int k) {
  int a[3];
  int *p = a;
  p[1] = k;
  int before = p[1] + p[1];
  fill(p);
  return before + p[1] + p[1];
}

/* A pointer kept in a global and written through later, by another function. */
void through_kept(void) { kept[0] = 9; }
int escaped(int k) {
  int a[2];
  int *p = a;
  p[0] = k;
  int before = p[0] + p[0];
  kept = p;
  through_kept();
  int result = before + p[0] + a[0];
  kept = 0;
  return result;
}

/* Two pointers compared: both reach the array. */
int compared(int k) {
  int a[4];
  int *p = a;
  int *q = a + 3;
  p[0] = k;
  p[0] = p[0] + 1;
  while (p != q) {
    ++p;
    *p = p[-1] * 2;
  }
  return a[3] + *q + *q;
}

int main(void) {
  int fails = 0;
  if (by_name(5) != 16 + 16 + 16) fails |= 1;
  if (name_between(7) != 1 + 1 + 7 + 7) fails |= 2;
  if (copied(6) != 1 + 1 + 6 + 6) fails |= 4;
  if (across_calls(4) != 5 + 5 + 5 || g != 6) fails |= 8;
  if (looped(3) != 2 * (0 + 3 + 6 + 9 + 12) + (0 + 3 + 100 + 9 + 12) + 12) fails |= 16;
  if (passed(8) != 8 + 8 + 40 + 40) fails |= 32;
  if (escaped(3) != 3 + 3 + 9 + 9) fails |= 64;
  if (compared(2) != 24 + 24 + 24) fails |= 128;
  return fails ? fails : 0x77;
}
