/* sdcc-options: --model-large */
/* Recursion: Fibonacci, Ackermann and an in-place quicksort, compiled for the large
   memory model so that calls and returns are far. */
unsigned int fib[10];
unsigned int ack;
int sorted[20];

static unsigned int Fib(unsigned char n) { return n < 2 ? n : Fib(n - 1) + Fib(n - 2); }

static unsigned int Ack(unsigned int m, unsigned int n) {
  if (m == 0)
    return n + 1;
  if (n == 0)
    return Ack(m - 1, 1);
  return Ack(m - 1, Ack(m, n - 1));
}

static void Sort(int* a, int lo, int hi) {
  int i = lo, j = hi, pivot = a[(lo + hi) / 2];
  while (i <= j) {
    while (a[i] < pivot) i++;
    while (a[j] > pivot) j--;
    if (i <= j) {
      int t = a[i];
      a[i] = a[j];
      a[j] = t;
      i++;
      j--;
    }
  }
  if (lo < j) Sort(a, lo, j);
  if (i < hi) Sort(a, i, hi);
}

void main(void) {
  unsigned char i;
  for (i = 0; i < 10; i++)
    fib[i] = Fib(i);
  ack = Ack(2, 2);
  for (i = 0; i < 20; i++)
    sorted[i] = (int)((i * 7919u) % 211u) - 100;
  Sort(sorted, 0, 19);
  __asm__("break");
  for (;;)
    ;
}
