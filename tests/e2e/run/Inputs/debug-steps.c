/* Two functions in one code section; the second keeps a local across a call. */
static unsigned char count;

static unsigned int twice(unsigned int value)
{
  return value + value;
}

int main(void)
{
  unsigned int total = 0;
  unsigned char i;
  for (i = 0; i < 3; ++i) {
    total += twice(i);
    ++count;
  }
  return (int)total;
}
