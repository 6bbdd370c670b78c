/* Statement expressions where a routine's code needs a constant: an array bound, a bit-field
   width, an enumerator and a case label. */
int refused(int a) {
  char buffer[({ int n = a; n + 1; })];
  struct bits { int f : ({ int w = 3; w; }); } b;
  enum { E = ({ int e = 1; e; }) };
  switch (a) { case ({ int c = 2; c; }): return 1; }
  return buffer[0] + b.f + E;
}
