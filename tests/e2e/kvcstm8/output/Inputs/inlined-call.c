/* Static functions called once each: the optimizer pastes them into their callers. */
volatile int sink;

static int square(int p)
{
  int product = p * p;
  sink = product;
  return product;
}

static int offset(int q)
{
  if (q > 2) {
    int shifted = square(q) + 3;
    sink = shifted;
    return shifted;
  }
  return q;
}

int main(void)
{
  int r = offset(sink + 5);
  sink = r;
  return r;
}
