/* Integers made floating compared with constants: decided where no integer can meet the
   constant, made on the integer otherwise, with the neighbour of a fraction on the compare's
   side. main returns how many of the checks hold. */
volatile int minus_three = -3;
volatile int two = 2;
volatile int three = 3;
volatile long minus_seven = -7;
volatile long minus_eight = -8;
volatile unsigned char two_hundred = 200;
volatile unsigned zero = 0;
volatile unsigned big = 65535u;

int below_half_step(int i) { return (float)i < 2.5f; }
int above_negative_step(int i) { return (float)i > -2.5f; }
int at_least_negative(long i) { return (float)i >= -7.25f; }
int equal_whole(unsigned char c) { return (float)c == 200.0f; }
int equal_fraction(int i) { return (float)i == 2.5f; }
int equal_negative_zero(unsigned u) { return (float)u == -0.0f; }
int below_negative(unsigned u) { return (float)u < -1.0f; }
int at_most_large(unsigned u) { return (float)u <= 65534.5f; }

int main(void) {
  int holds = below_half_step(two) == 1;
  holds += below_half_step(three) == 0;
  holds += above_negative_step(minus_three) == 0;
  holds += above_negative_step(two) == 1;
  holds += at_least_negative(minus_seven) == 1;
  holds += at_least_negative(minus_eight) == 0;
  holds += equal_whole(two_hundred) == 1;
  holds += equal_fraction(two) == 0;
  holds += equal_negative_zero(zero) == 1;
  holds += equal_negative_zero(big) == 0;
  holds += below_negative(zero) == 0;
  holds += at_most_large(big) == 0;
  holds += at_most_large(zero) == 1;
  return holds;
}
