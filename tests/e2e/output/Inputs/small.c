/* A plain sum, and a loop that leaves table holding 0, 1, 2, 3. */
int add(int a, int b) { return a + b; }

unsigned char table[4];

void fill(void)
{
  unsigned char i;
  for (i = 0; i < 4; i++)
    table[i] = i;
}
