/* Compound literals of C99: scalars, arrays with their size taken from the list, structs with
   designators, at file scope (static storage) and in blocks (automatic), as lvalues and as
   arguments. */
struct pair { int first, second; };

static int *const table = (int[]){ 1, 2, 3, 4 };
static struct pair *const defaults = &(struct pair){ .second = 9 };

static int sum_pair(struct pair p)
{
  return p.first + p.second;
}

static int sum_all(const int *values, int count)
{
  int total = 0;
  for (int i = 0; i < count; ++i)
    total += values[i];
  return total;
}

int main(void)
{
  int total = sum_pair((struct pair){ 1, 2 });
  total += sum_all((const int[]){ 5, 6, 7 }, 3);
  int *p = (int[2]){ 0 };
  p[1] = total;
  (struct pair){ 0, 0 }.first = 3;
  total += *(int *)&(int){ 4 } + table[2] + defaults->second + p[1];
  return sizeof (char[]){ "abc" } == 4 ? total : 0;
}
