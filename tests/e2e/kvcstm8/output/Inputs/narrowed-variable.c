// An int the optimizer keeps in one byte: it is only ever 0 or 200.
volatile unsigned char in;
volatile int out;
void f(void) {
  int flag = 0;
  int wide = out;
  if (in) flag = 200;
  out = flag;
  in = 3;
  out = flag + wide;
}
int main(void) { f(); return 0; }
