/* Volatile reads: each read of the variable loads it again. */
volatile int word = 6;
volatile unsigned char byte = 3;
int main(void) {
  int first = word;
  return first + word + byte;
}
