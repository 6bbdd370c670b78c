/* Designated initializers of C99: array indexes, member names, chains of both, designators
   out of order, re-initialized elements, unions and nested aggregates with braces elided. */
struct point { int x, y; };
struct segment { struct point from, to; unsigned char colour; };
union number { long whole; unsigned char bytes[4]; };
struct route { struct { int hops[4]; } leg; int cost; };

static const int squares[10] = { [3] = 9, [1] = 1, [9] = 81, [2] = 4 };
static const char vowels[] = { ['a' - 'a'] = 1, ['e' - 'a'] = 1, ['i' - 'a'] = 1, ['u' - 'a'] = 1 };
static struct point origin = { .y = 0, .x = 0 };
static struct segment diagonal = { .to = { .x = 10, .y = 10 }, .colour = 3 };
/* The trailing 5 carries on from the last designator: after to.y comes colour, so axis.colour is
   5. Members not mentioned, such as from.y, are zero. */
static struct segment axis = { .from.x = 1, .to.y = 7, 5 };
static struct point corners[4] = { [0] = { 0, 0 }, [3].x = 4, [3].y = 4, [1] = { .y = 4 } };
static union number low_byte = { .bytes[0] = 0xFF };
static union number whole = { .whole = 0x01020304L };
/* A later initializer for the same element wins and counting resumes after it, giving { 2, 3, 0 }. */
static int overridden[3] = { [0] = 1, [0] = 2, 3 };
/* Counting starts at a[1], so 5 and 6 fill a[1] and a[2], and 7 moves on to b. */
static struct { int a[3]; int b; } elided = { .a[1] = 5, 6, 7 };

int main(void)
{
  struct point local = { .y = squares[3], .x = vowels[4] };
  struct route path = { .leg.hops[2] = local.x, .cost = local.y };
  int sum = local.x + local.y + diagonal.to.x + axis.colour + corners[3].y;
  /* bytes[3] reads the long through the union, so its value depends on byte order. */
  sum += (int)low_byte.bytes[0] + (int)whole.bytes[3] + overridden[0] + elided.b + origin.x;
  sum += path.leg.hops[2] + path.cost;
  return sum == 0;
}
