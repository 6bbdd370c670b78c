/* A program that never ends: a trace of it is only as long as the step limit allows. */
volatile unsigned char spin;
int main(void) {
  for (;;)
    spin += 1;
}
