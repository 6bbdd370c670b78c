/* Variables with a cleanup routine declared in statement expressions that initialize elements of
   an aggregate or a compound literal, that never run (operands of __typeof__ and sizeof), that
   give an array's bound and an asm statement's operand. */
void release(int *p);
int work(int);
struct pair { int first, second; };

int elements(int a) {
  int list[2] = { ({ int e __attribute__((cleanup(release))) = a; work(e); }), 1 };
  struct pair p = { 2, ({ int m __attribute__((cleanup(release))) = a; m + 1; }) };
  return list[0] + p.second + (int){ ({ int c __attribute__((cleanup(release))) = 4; c; }) };
}

int unevaluated(int a) {
  __typeof__(({ int t __attribute__((cleanup(release))) = a; t; })) kept = a;
  return kept + (int)sizeof(({ int z __attribute__((cleanup(release))) = a; z; }));
}

int bound(int a) {
  char buffer[({ int n __attribute__((cleanup(release))) = a; n + 1; })];
  buffer[0] = 1;
  __asm__ volatile("nop" : : "r"(({ int r __attribute__((cleanup(release))) = a; r; })));
  return buffer[0];
}
