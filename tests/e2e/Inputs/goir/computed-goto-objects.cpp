// A computed goto out of a block with an object to destroy, and one that stays in the block;
// computed gotos in a try block and in its handler.
struct R {
  R();
  ~R();
};
void work(int);

int jumps(int n) {
  void* to = n ? &&left : &&inside;
  {
    R a;
    goto *to;
  inside:
    work(1);
  }
left:
  work(2);
  return 0;
}

int guarded(int n) {
  void* to = n ? &&done : &&again;
again:
  try {
    work(3);
    goto *to;
  } catch (...) {
    goto *to;
  }
done:
  return n;
}
