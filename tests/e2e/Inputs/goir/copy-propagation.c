/* Copies of locals read later: read twice, the source changed before the read, the source
   changed by a call through the address it handed out, a chain of two copies, and a pointer
   copy used once as an address and once in its increment, and a copy read in a loop that
   changes the source after the read (the source dead from there on). */
int out;
int *held;
void hold(int *p) { held = p; }
void touch(void) { if (held) ++*held; }
int twice(int a) { int t = a; out = t + 1; return t * 2; }
int changed(int a) { int t = a; a = 5; return t + a; }
int called(int a) { int t; hold(&a); t = a; touch(); return t; }
int chain(int a) { int b = a; int c = b; return c + 3; }
int walk(int *p) { int *q = p; out = *q; q = q + 1; return *q; }
int looped(int a, int n) {
  int t = a, r = 0;
  for (int i = 0; i < n; i++) { r += t; a = i; }
  return r;
}
int main(void) {
  int v[2] = {4, 9};
  return twice(2) + changed(3) + called(4) + chain(5) + walk(v) + looped(3, 2);
}
