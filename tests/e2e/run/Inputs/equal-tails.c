/* Both ways out of pick end in the same three stores and return: the code keeps one copy. */
volatile int seen;
int pick(int x, int y) {
  if (x) {
    seen = 1;
    seen = y;
    seen = y + 2;
    return y;
  }
  seen = 2;
  seen = y;
  seen = y + 2;
  return y;
}
int main(void) { return pick(1, 5) + pick(0, 7); }
