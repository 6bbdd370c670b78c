/* Control flow as firmware writes it: do-while(0) macros, nested switches with fall-through and
   a default in the middle, goto-based retries and cleanup, labelled loops left with goto,
   continue in do-while, comma expressions in for headers, nested conditional expressions, a
   K&R-style helper, register and static locals, and a string table of fixed-width rows. */
#include <stdint.h>
#include <stdbool.h>

#define CHECK(cond, code) do { if (!(cond)) { status = (code); goto cleanup; } } while (0)
#define SWAP(a, b) do { int t_ = (a); (a) = (b); (b) = t_; } while (0)

static const char messages[][8] = { "ok", "busy", "timeout", "nack" };

static int classify(int c)
{
  switch (c) {
  case ' ':
  case '\t':
    return 0;
  default:
    if (c < 0)
      return -1;
    /* fall through */
  case '0': case '1': case '2': case '3': case '4':
  case '5': case '6': case '7': case '8': case '9':
    return c >= '0' && c <= '9' ? 1 : 2;
  case '\n':
    return 3;
  }
}

static int decode(uint8_t kind, uint8_t sub)
{
  int result = 0;
  switch (kind) {
  case 1:
    switch (sub) {
    case 0: result = 10; break;
    case 1: result = 11; /* fall through */
    case 2: result += 12; break;
    }
    break;
  case 2:
    result = sub > 3 ? sub > 7 ? 3 : 2 : sub ? 1 : 0;
    break;
  }
  return result;
}

static int bus_attempts;
static bool bus_write(uint8_t address) { return ++bus_attempts > 2 && address != 0; }

static int transfer(uint8_t address, int *retries_out)
{
  int status = 0;
  int retries = 0;
retry:
  if (!bus_write(address)) {
    if (++retries < 5)
      goto retry;
    status = 3;
  }
  CHECK(address < 0x78, 1);
  CHECK(retries < 4, 2);
cleanup:
  *retries_out = retries;
  return status;
}

static int find_pair(const int grid[4][4], int target)
{
  int i, j;
  for (i = 0; i < 4; ++i)
    for (j = 0; j < 4; ++j)
      if (grid[i][j] == target)
        goto found;
  return -1;
found:
  return i * 4 + j;
}

static int old_style_sum(a, b, c)
  int a;
  char b;
  long c;
{
  return a + b + (int)c;
}

static unsigned next_id(void)
{
  static unsigned id = 100;
  return id++;
}

int main(void)
{
  register int total = 0;
  int retries = 0;
  static const int grid[4][4] = { { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 9, 10, 11, 12 }, { 13, 14, 15, 16 } };
  int i = 0, k;
  do {
    if (i == 2)
      continue;
    total += classify("a 1\n"[i]);
  } while (++i < 4);
  for (i = 0, k = 10; i < k; i += 2, k--)
    total += i;
  int x = 1, y = 2;
  SWAP(x, y);
  total += decode(1, 1) + decode(2, 5) + transfer(0x50, &retries) + retries;
  total += find_pair(grid, 11) + old_style_sum(1, 2, 3L) + (int)next_id() + (int)next_id();
  total += messages[2][0] + x - y;
  return total & 0x7F;
}
