/* Small functions of long and float forms, one per CASE; main returns the value the host's C
   gives (checked in wide-forms.test). */
#if CASE == 1
volatile long g = 0x12345678;
long twice(volatile long *p) { return *p + *p; }
int main(void) {
  volatile long local = 0x10203;
  long a = g;
  long b = local + twice(&local);
  return (int)((a >> 16) + (b >> 8));
}
#endif
