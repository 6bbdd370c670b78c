/* Floating divisions and scalings by constants: the forms that give the same IEEE result for
   every operand become cheaper, the others stay. main adds up what they compute. */
float quarter(float x) { return x / 4.0f; }
float third(float x) { return x / 3.0f; }
float by_zero(float x) { return x / 0.0f; }
float by_two_and_a_half(float x) { return x / 2.5f; }
/* 1 / 2^-130 is no float. */
float by_tiny(float x) { return x / 0x1p-130f; }
float scaled_up_twice(float x) { return (x * 4.0f) * 2.0f; }
float scaled_both_ways(float x) { return (x * 4.0f) * 0.5f; }
/* Scaled down twice, or by a constant that is no power of two: a subnormal product rounds twice. */
float halved_twice(float x) { return (x / 2.0f) / 4.0f; }
float third_halved(float x) { return (x / 3.0f) * 0.5f; }
float tripled_halved(float x) { return (x * 3.0f) / 2.0f; }
int below(float x) { return x / 4.0f < 1.0f; }

int main(void) {
  float sum = quarter(8.0f) + third(9.0f) + by_two_and_a_half(5.0f) + scaled_up_twice(1.0f) +
              scaled_both_ways(2.0f) + halved_twice(16.0f) + third_halved(12.0f) + tripled_halved(2.0f);
  /* 2 + 3 + 2 + 8 + 4 + 2 + 2 + 3 = 26 */
  return (int)sum + below(2.0f) + (by_zero(1.0f) > 1e30f) + (by_tiny(0.0f) == 0.0f);
}
