/* Copies of locals read later: read twice, the source changed before the read, the source
   changed by a call through the address it handed out, a chain of two copies, and a pointer
   copy used once as an address and once in its increment. */
int out;
int *held;
void hold(int *p) { held = p; }
void touch(void) { if (held) ++*held; }
int twice(int a) { int t = a; out = t + 1; return t * 2; }
int changed(int a) { int t = a; a = 5; return t + a; }
int called(int a) { int t; hold(&a); t = a; touch(); return t; }
int chain(int a) { int b = a; int c = b; return c + 3; }
int walk(int *p) { int *q = p; out = *q; q = q + 1; return *q; }
int main(void) {
  int v[2] = {4, 9};
  return twice(2) + changed(3) + called(4) + chain(5) + walk(v);
}
