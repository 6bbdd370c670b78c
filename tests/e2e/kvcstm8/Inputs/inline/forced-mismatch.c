/* A forced function whose structure argument no call can bind: each call is refused. */
struct pair { int a, b; };
#pragma inline=forced
static int pick(struct pair v) { return v.a * 3 + v.b; }
int main(void) {
  struct pair x = {1, 2};
  int y = pick(x);
  return y + pick(x);
}
