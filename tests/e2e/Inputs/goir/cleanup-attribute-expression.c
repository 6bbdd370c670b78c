/* Variables with a cleanup routine declared in statement expressions: one whose value initializes
   a variable, one returned, one in a condition. */
void release(int *p);
int work(int);

int inner(int a) {
  int v = ({ int q __attribute__((cleanup(release))) = a + 1; work(q); });
  if (({ int r __attribute__((cleanup(release))) = v; r > 2; }))
    return ({ int s __attribute__((cleanup(release))) = 3; s; });
  return v;
}
