/* A module for the output generator's whole-module checks: three functions in the source order
   c, a, b (a calls b twice, b calls an external), an initialized and a zero-initialized
   variable. */
extern void ext(void);
void b(void);

int g = 5;
char buf[3];

void c(void) {
}

void a(void) {
  b();
  b();
}

void b(void) {
  ext();
}
