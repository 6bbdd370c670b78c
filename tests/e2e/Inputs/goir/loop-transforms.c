/* Loops whose counter tests fold and whose updates and invariant stores move out. */
int a[10];
volatile int sink;

int folded(void) {
  int s = 0;
  for (int i = 0; i < 10; i++) {
    if (i < 20) s += a[i];
    if (i >= 10) s += 100;
    if (i == 5) s += 7;
  }
  return s;
}

int stepped(void) {
  int s = 0;
  for (int i = 0; i < 10; i += 2) {
    if (i == 7) s += 1000;
    if (i != 7) s += a[i];
  }
  return s;
}

/* The test before the exit test sees one value more than the one after it. */
int bottom(void) {
  int s = 0;
  int i = 0;
  do {
    if (i < 9) s += 1;
    if (i < 10) s += 2;
    i++;
  } while (i < 10);
  return s;
}

int twoexits(int n) {
  int s = 0;
  for (int i = 0; i < 10; i++) {
    if (i == n) break;
    if (i < 20) s += a[i];
  }
  return s;
}

int wrapping(void) {
  int s = 0;
  for (unsigned char i = 250; i != 4; i++)
    if (i < 100) s += 1;
  return s;
}

int emptied(void) {
  int i = 0;
  while (i < 10) i = i + 1;
  return i;
}

int updates(int n) {
  int x = 3;
  int z = 4;
  unsigned int d = 100;
  for (int i = 0; i < 10; i++) {
    x = x - n;
    z = 9 - z;
    d--;
    sink = i;
  }
  return x + z + (int)d;
}

/* A loop of one block: its update runs once more than the loop goes round. */
int header(void) {
  int x = 0;
  int i = 0;
  do {
    x = x + 3;
    sink = i;
    i++;
  } while (i < 10);
  return x;
}

int stores(void) {
  int y = 0;
  int w = 0;
  int s = 0;
  for (int i = 0; i < 10; i++) {
    s += w;
    w = 5;
    y = 6;
    sink = i;
  }
  return s + y;
}

int entries(int n) {
  int y = 0;
  int i = 0;
  if (n > 3) y = 1;
  while (i < 10) {
    y = 7;
    sink = i;
    i++;
  }
  return y;
}

/* The block before the loop also jumps past it. */
int guarded(int n) {
  int y = 0;
  int i = 0;
  if (n > 3)
    do {
      y = 7;
      sink = i;
      i++;
    } while (i < 10);
  return y;
}

int main(void) {
  for (int i = 0; i < 10; i++) a[i] = i * 3;
  return folded() + stepped() + bottom() + twoexits(4) + wrapping() + emptied() + updates(2) + header() + stores() +
         entries(5) + guarded(5);
}
