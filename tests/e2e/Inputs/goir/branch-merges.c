/* Range fusion, the and/or merges of flags and the folding of flag chains, over the bounds of
   each test; main folds the answers into its exit value. */
typedef unsigned char u8;

volatile u8 PORT;
int calls;

int in_range(u8 x) {
  /* One unsigned compare can decide this, (u8)(x - 10) < 10: 9 wraps to 255 and fails, 19 gives 9
     and passes. */
  if (x >= 10 && x < 20) return 1;
  return 0;
}

int out_of_range(u8 x) {
  if (x < 10 || x >= 20) return 1;
  return 0;
}

int signed_range(signed char x) {
  if (x >= -5 && x < 5) return 1;
  return 0;
}

int wide_range(int x) {
  /* With a 16-bit int only -32768 and 32767 fall outside. */
  if (x >= -32767 && x < 32767) return 1;
  return 0;
}

int port_range(void) {
  /* PORT is volatile, so it is read a second time exactly when the first read gave at least 10. */
  if (PORT >= 10 && PORT < 20) return 1;
  return 0;
}

int both_flags(u8 x, u8 y) {
  _Bool a = x > 3;
  _Bool b = y < 9;
  if (a && b) return 11;
  return 12;
}

int either_flag(u8 x, u8 y) {
  _Bool a = x == 7;
  _Bool b = y == 7;
  if (a || b) return 13;
  return 14;
}

int float_flags(float f, float g) {
  _Bool a = f < g;
  /* Not the same as f < g: with a NaN operand a is false but b is true, so the answer is 15. */
  _Bool b = !(f >= g);
  if (a || b) return 15;
  return 16;
}

int counted(u8 y) {
  ++calls;
  return y & 1;
}

int flag_and_call(u8 x, u8 y) {
  _Bool a = x > 5;
  /* The call must stay behind the test of a, because it changes calls; main reaches it for x from
     6 to 255, 250 times. */
  if (a && counted(y)) return 17;
  return 18;
}

float value_of(unsigned bits) {
  union { unsigned long u; float f; } v;
  /* The given bits become the upper half: 0x3f80 turns into 0x3f800000, which is 1.0f. */
  v.u = (unsigned long)bits << 16;
  return v.f;
}

int main(void) {
  /* 0, 1, -1, 2.5, infinity, NaN */
  static const unsigned floats[] = {0x0000, 0x3f80, 0xbf80, 0x4020, 0x7f80, 0x7fc0};
  unsigned sum = 0;
  for (unsigned v = 0; v < 256; ++v) {
    u8 x = (u8)v;
    u8 y = (u8)(v * 7 + 3);
    int w = (int)(v << 8 | v);
    sum = sum * 3 + in_range(x) + out_of_range(x) + signed_range((signed char)x);
    sum = sum * 3 + wide_range(w) + wide_range(w ^ 0x7f00) + wide_range(-32768 + (int)v);
    PORT = x;
    sum = sum * 3 + port_range() + both_flags(x, y) + either_flag(x, y) + flag_and_call(x, y);
    /* The two indices run through all 36 ordered pairs by v = 35. */
    sum = sum * 3 + float_flags(value_of(floats[v % 6]), value_of(floats[v / 6 % 6]));
  }
  return (int)((sum + calls) & 0x7f);
}
