/* Attributes written where they cannot take effect: one misuse a line. */
int a3 __attribute__((aligned(3)));
/* An alignment has to be a positive power of two. */
int an __attribute__((aligned(-1)));
int bad(const char *fmt, ...) __attribute__((format(foo, 1, 2)));
/* Argument checking would start at 2, but the routine has no ellipsis. */
int nf(const char *fmt) __attribute__((format(printf, 1, 2)));
int ns(int n, ...) __attribute__((format(printf, 1, 2)));
int nb(const char *fmt, ...) __attribute__((format(printf, 3, 4)));
/* The first argument to check has to be the ellipsis, position 3 here; position 2 is n. */
int nt(const char *fmt, int n, ...) __attribute__((format(printf, 1, 2)));
/* Without indices nonnull covers the pointer parameters, and there are none. */
void nn(int) __attribute__((nonnull));
void nn2(int *) __attribute__((nonnull(2)));
/* Position 1 is the int; the pointer is at position 2. */
void nn3(int, int *) __attribute__((nonnull(1)));
void vwr(void) __attribute__((warn_unused_result));
void sn(int, ...) __attribute__((sentinel));
void sn2(int) __attribute__((sentinel));
inline int il(void) __attribute__((noinline));
void gi(void) __attribute__((gnu_inline));
int vn __attribute__((noreturn));
int va __attribute__((always_inline));
/* A weak symbol needs external linkage, which static takes away. */
static int sw __attribute__((weak));
void p1(int *q __attribute__((nonnull)));
int cv __attribute__((cleanup(nothing)));
/* The attribute stands between declarator and body here, and ahead of the specifiers in the next
   definition. */
int after_definition(void) __attribute__((noinline)) { return 0; }
__attribute__((noinline)) int before_definition(void) { return 0; }
int mode_on_definition(void) __attribute__((mode(QI))) { return 0; }
