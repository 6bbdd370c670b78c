/* String arguments cut short by a missing closing quote. */
int target_int;
extern int alias_int __attribute__((alias("target_int*)));
void f(void) __attribute__((section("text.f)));
int after;
