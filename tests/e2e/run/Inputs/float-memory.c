/* Floats combined with and compared against a float read through a pointer or at a static
   address, in speed code: each check adds 1 when the answer comes out right. */
float g = 2.5f;
float v[4] = {1.5f, -4.0f, 0.0f, 3.0f};

float add_at(float x, const float *p) { return x + p[1]; }
float sub_global(float x) { return x - g; }
float mul_at(float x, const float *p) { return x * p[3]; }
float div_at(float x, const float *p) { return x / *p; }
int equal_at(float x, const float *p) { return x == p[3]; }
int unequal_global(float x) { return x != g; }
int less_at(float x, const float *p) { return x < p[1]; }
int at_least_at(float x, const float *p) { return x >= *p; }
int zero_at(const float *p, int i) { return p[i] == 0.0f; }
/* The read first: a sum and a product take it where it lies, a difference loads it. */
float add_read_first(float x, const float *p) { return p[3] + x; }
float mul_read_first(float x, const float *p) { return p[1] * x; }
float sub_read_first(float x, const float *p) { return *p - x; }

int main(void) {
  int r = 0;
  r += add_at(1.0f, v) == -3.0f;
  r += sub_global(1.0f) == -1.5f;
  r += mul_at(1.5f, v) == 4.5f;
  r += div_at(3.0f, v) == 2.0f;
  r += equal_at(3.0f, v) + !equal_at(2.0f, v);
  r += unequal_global(1.0f) + !unequal_global(2.5f);
  r += less_at(-5.0f, v) + !less_at(-4.0f, v);
  r += at_least_at(1.5f, v) + !at_least_at(1.0f, v);
  r += zero_at(v, 2) + !zero_at(v, 0);
  r += add_read_first(0.5f, v) == 3.5f;
  r += mul_read_first(0.25f, v) == -1.0f;
  r += sub_read_first(0.5f, v) == 1.0f;
  return r; /* 17 */
}
