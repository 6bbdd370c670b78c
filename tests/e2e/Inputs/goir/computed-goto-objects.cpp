// A computed goto out of a block with an object to destroy, and one that stays in the block.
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
