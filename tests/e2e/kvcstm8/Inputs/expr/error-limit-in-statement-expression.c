/* A malformed attribute in a statement expression of a condition: the errors it draws reach the
   error limit while the statement expression is read. */
void release(int *p);
int work(int);

int inner(int a) {
  int v = ({ int q __attribute__((cleanup(release))) = a + 1; work(q); });
  if (({ int r __attribute__(cleanup(release))) = v; r > 2; }))
    return ({ int s __attribute__((cleanup(release))) = 3; s; });
}
