/* Attributes after a label: `unused` keeps an unreferenced label quiet, `packed` does not apply. */
int work(int);
int f(int a) {
  if (a) goto used;
quiet: __attribute__((unused));
plain:
  work(1);
used: __attribute__((unused)) work(2);
misplaced: __attribute__((packed)) work(3);
  return 0;
}
