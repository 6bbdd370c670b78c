/* Declares functions whose attributes state rules for their arguments, then calls them with varied
   arguments. */
int my_printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
int my_scanf(const char *fmt, ...) __attribute__((format(scanf, 1, 2)));
void copy(char *dst, const char *src) __attribute__((nonnull));
/* The index limits the rule to `src`; without one, as in `copy`, it covers every pointer
   parameter. */
void copy2(char *dst, const char *src) __attribute__((nonnull(2)));
void list(const char *first, ...) __attribute__((sentinel));
void f(int i, long l, char *s) {
  my_printf("%d %s\n", i);
  my_printf("%ld\n", i);
  my_scanf("%d", i);
  copy(0, s);
  copy2(0, 0);
  list("a", "b", s);
  /* The cast passes a real null pointer to end the list, where a bare 0 would pass an int. */
  list("a", "b", (char *)0);
  my_printf("%d\n", i, l);
}
