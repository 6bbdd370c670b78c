// An inline function with a call that may throw and an object to destroy, which both units
// define: its exception-site records belong to its copy.
int made(int n);
extern int calls;
struct Guard {
  ~Guard() { calls += 10; }
};
inline int wrapped(int n) {
  Guard g;
  return made(n);
}
int other(int n);
