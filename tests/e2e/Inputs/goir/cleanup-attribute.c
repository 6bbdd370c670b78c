/* Variables that name a cleanup routine: a return before the first one's declaration, a return
   after it, a block with two, a loop's declaration and one in its body left by continue, break
   and goto, and the end of the routine; a loop's declaration whose initializer is computed
   (its initialization is held in a block of its own). */
void release(int *p);
void drop(void *p);
int work(int);
int start(void);

int scopes(int a) {
  if (a > 9) return 9;
  int x __attribute__((cleanup(release))) = a;
  if (a) return work(x);
  {
    int y __attribute__((cleanup(drop))) = 2;
    int z __attribute__((cleanup(release))) = 3;
    work(y + z);
  }
  for (int i __attribute__((cleanup(release))) = 0; i < a; ++i) {
    int k __attribute__((cleanup(release))) = i;
    if (k == 2) continue;
    if (k == 3) break;
    if (k == 4) goto out;
    work(k);
  }
out:
  return 0;
}

int started(int a) {
  for (int i __attribute__((cleanup(release))) = start(); i < a; ++i) work(i);
  return a;
}
