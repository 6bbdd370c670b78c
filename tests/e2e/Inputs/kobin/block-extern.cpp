// One external object declared in two blocks and defined between them; the second block is
// named for its static.
int early() {
  extern int shared;
  return shared;
}
int shared = 3;
int late() {
  {
    extern int shared;
    static int kept = 1;
    return shared + kept;
  }
}
