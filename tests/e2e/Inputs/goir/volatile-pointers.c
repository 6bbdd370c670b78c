/* Volatile objects holding pointers: into an object past its start, just past its end, null,
   to a function and to an automatic variable. Nothing uses `unused` and so nothing `table`:
   their removal moves every object laid out after them. */
static int table[4] = {1, 2, 3, 4};
static int target[3];
static int *volatile into = &target[1];
static int *volatile past;
static int *volatile none;
static int (*volatile routine)(int);

static int unused(int i) { return table[i]; }
static int twice(int i) { return 2 * i; }

int main(void) {
  int local = 2;
  int *volatile here = &local;
  past = target + 3;
  none = 0;
  routine = twice;
  *into = 5;
  *here += 1;
  int result = routine(local) + target[1];
  result += (int)(past - target);
  return result + (none == 0);
}
