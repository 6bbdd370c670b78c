/* Declarators a driver writer meets: pointers to arrays and arrays of pointers, functions
   returning pointers to functions and to arrays, typedefs of function types used to declare
   functions, const and volatile at every level, pointers to pointers walked through
   arguments, arrays of function pointers indexed by an enum, and struct arguments by value. */
#include <stddef.h>
#include <stdint.h>

typedef int handler_fn(int);
typedef handler_fn *handler_ptr;

handler_fn twice, negate;
int twice(int x) { return 2 * x; }
int negate(int x) { return -x; }

static int (*pick(int which))(int) { return which ? negate : twice; }

static int table_a[3] = { 1, 2, 3 };
static int (*row_of(void))[3] { return &table_a; }

static int sum_rows(int (*rows)[3], size_t count)
{
  int sum = 0;
  for (size_t r = 0; r < count; ++r)
    for (int c = 0; c < 3; ++c)
      sum += rows[r][c];
  return sum;
}

static void advance(const char **cursor, size_t n) { *cursor += n; }

struct point { int16_t x, y; };
static struct point add(struct point a, struct point b) { return (struct point){ (int16_t)(a.x + b.x), (int16_t)(a.y + b.y) }; }

enum op { OP_TWICE, OP_NEGATE, OP_COUNT };
static handler_ptr const operations[OP_COUNT] = { [OP_TWICE] = twice, [OP_NEGATE] = negate };

static volatile uint8_t *const status_register = (volatile uint8_t *)0x5230;
static const volatile uint16_t *counter_register;

int main(void)
{
  int grid[2][3] = { { 1, 2, 3 }, { 4, 5, 6 } };
  int *column_heads[3] = { &grid[0][0], &grid[0][1], &grid[0][2] };
  const char *text = "register";
  const char *const *names = &text;
  advance(&text, 3);
  struct point p = add((struct point){ 1, 2 }, (struct point){ 3, 4 });
  int result = pick(1)(5) + operations[OP_TWICE](3) + (*row_of())[2] + sum_rows(grid, 2) + *column_heads[2];
  result += **names + p.x + p.y;
  if (counter_register)
    result += *counter_register;
  return result + (status_register != 0);
}
