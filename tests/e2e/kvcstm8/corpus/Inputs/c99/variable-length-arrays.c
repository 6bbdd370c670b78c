/* Variable-length arrays of C99: block-scope arrays sized at run time, two dimensions,
   sizeof of a VLA evaluated at run time, VLA parameters, and a loop re-entering the block. */
static int fill(int n, int m, int grid[n][m])
{
  int total = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      grid[i][j] = i * m + j;
      total += grid[i][j];
    }
  return total;
}

static unsigned bytes_for(unsigned char n)
{
  char scratch[n + 1];
  return sizeof scratch;
}

int main(void)
{
  int total = 0;
  for (int n = 1; n < 4; ++n) {
    int grid[n][n + 1];
    total += fill(n, n + 1, grid);
    total += (int)(sizeof grid / sizeof grid[0]);
  }
  return total + (int)bytes_for(7);
}
