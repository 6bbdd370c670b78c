/* Shifts that meet through the operations between them and constants gathered through mixed
   chains, on 600 inputs each: every function's results fold into a checksum, compared with the
   one the same source gives where int has 32 bits. main returns how many checksums agree. */
#ifndef I32
#define I32 long
#endif
typedef unsigned char u8;
typedef unsigned short u16;
typedef short i16;
typedef I32 i32;
typedef unsigned I32 u32;

/* Being volatile, it is read again for each test of the loop in run, so the trip count stays
   unknown until run time. */
volatile u16 rounds = 600;

/* Equals x * 8 + 8 modulo 256: 33 gives 132, 136, then 272, returned as 16. */
u8 left_sum_left(u8 x) { return ((x << 2) + 4) << 1; }
u16 field_back(u16 x) { return ((x >> 3) & 31) << 3; }
u16 product_between(u16 x) { return ((u16)(x << 2) * 3) << 1; }
/* The mask matters once the sum carries: 0xFF gives 63, 66, 33, and dropping bit 5 leaves 1. */
u8 right_sum_right(u8 x) { return (((x >> 2) + 3) >> 1) & 0x1F; }
u16 right_sum_right_wide(u16 x) { return (u16)((x >> 2) + 0x3000) >> 1; }
/* Relies on an arithmetic right shift to copy bit 7 upwards: 0x0080 becomes 0x8000, then 0xFF80.
   Shifting left as u16 avoids overflow in a signed type. */
i16 low_byte_extended(i16 x) { return (i16)((u16)x << 8) >> 8; }
i16 nibble_extended_masked(i16 x) { return ((i16)((u16)x << 4) >> 4) & 0xFF; }
/* Both this and field_back reduce to x & 0xF8, so their entries in expected are equal. */
i16 signed_field_back(i16 x) { return ((x >> 3) & 0x1F) << 3; }
i16 signed_right_sum_right(i16 x) { return ((x >> 2) + 7) >> 3; }
u8 or_between(u8 x) { return (u8)(((x >> 1) | 0x40) << 1); }
u16 sum_under_product(u16 x) { return (u16)((u16)(x + 3) * 5) + 2; }
u16 sum_under_shift(u16 x) { return (u16)((u16)(x + 3) << 2) + 1; }
u8 or_under_mask(u8 x) { return ((x | 1) & 15) | 16; }
u8 disjoint_or(u8 x) { return ((x & 0xF0) ^ 3) | 12; }
/* Wraps below zero on purpose: 6 gives 0xFFFF, 0xFFFD, then 0xFFFE, which is 16 - 3 * 6 modulo
   65536. */
u16 difference_under_product(u16 x) { return (u16)((u16)(5 - x) * 3) + 1; }
u16 signedness_between(u16 x) { return (u16)(i16)((u16)x << 2) << 3; }
i32 long_field(i32 x) { return ((x >> 5) & 0x3FF) << 7; }
u32 long_sum_under_shift(u32 x) { return ((x + 0x10001) << 3) + 5; }

typedef u16 (*word_function)(u16);
static u16 run(word_function f) {
  u16 sum = 0;
  u16 x = 0;
  for (u16 i = 0; i < rounds; ++i) {
    /* The old sum is scrambled before each result is added, so the checksum depends on the order
       of the results as well as their values. */
    sum = (u16)((u16)(sum * 31) ^ (sum >> 9)) + f(x);
    /* With an odd increment and a multiplier one above a multiple of 4, x visits all 65536 values
       before repeating, so the 600 inputs differ. */
    x = (u16)(x * 25173u + 13849u);
  }
  return sum;
}

/* The wrappers give every function one signature for the table; u8 parameters get the low byte of
   x. */
static u16 w_left_sum_left(u16 x) { return left_sum_left((u8)x); }
static u16 w_field_back(u16 x) { return field_back(x); }
static u16 w_product_between(u16 x) { return product_between(x); }
static u16 w_right_sum_right(u16 x) { return right_sum_right((u8)x); }
static u16 w_right_sum_right_wide(u16 x) { return right_sum_right_wide(x); }
static u16 w_low_byte_extended(u16 x) { return (u16)low_byte_extended((i16)x); }
static u16 w_nibble_extended_masked(u16 x) { return (u16)nibble_extended_masked((i16)x); }
static u16 w_signed_field_back(u16 x) { return (u16)signed_field_back((i16)x); }
static u16 w_signed_right_sum_right(u16 x) { return (u16)signed_right_sum_right((i16)x); }
static u16 w_or_between(u16 x) { return or_between((u8)x); }
static u16 w_sum_under_product(u16 x) { return sum_under_product(x); }
static u16 w_sum_under_shift(u16 x) { return sum_under_shift(x); }
static u16 w_or_under_mask(u16 x) { return or_under_mask((u8)x); }
static u16 w_disjoint_or(u16 x) { return disjoint_or((u8)x); }
static u16 w_difference_under_product(u16 x) { return difference_under_product(x); }
static u16 w_signedness_between(u16 x) { return signedness_between(x); }
/* The field lands in bits 7 to 16, so shifting by 4 fits it into u16 without loss. */
static u16 w_long_field(u16 x) { return (u16)(long_field((i32)((u32)x * 40503u - 0x7FFFFFu)) >> 4); }
static u16 w_long_sum_under_shift(u16 x) { return (u16)(long_sum_under_shift((u32)x * 69069u) >> 13); }

/* Entries pair with expected by index, so a new function needs its checksum at the same position. */
static const word_function functions[] = {
    w_left_sum_left,        w_field_back,         w_product_between,         w_right_sum_right,
    w_right_sum_right_wide, w_low_byte_extended,  w_nibble_extended_masked,  w_signed_field_back,
    w_signed_right_sum_right, w_or_between,       w_sum_under_product,       w_sum_under_shift,
    w_or_under_mask,        w_disjoint_or,        w_difference_under_product, w_signedness_between,
    w_long_field,           w_long_sum_under_shift};
#define COUNT (sizeof functions / sizeof functions[0])

/* What the same source gives where int has 32 bits and long 64 (I32 defined as int). */
static const u16 expected[COUNT] = {
    0x706E, 0xD0AF, 0x8417, 0x6983, 0xE262, 0x5A32, 0xA2D4, 0xD0AF, 0x5128,
    0xA2E9, 0x2909, 0x8ED3, 0x544F, 0xBE89, 0xAED8, 0x3DEB, 0xEE14, 0x0441};

int main(void) {
  int holds = 0;
  for (unsigned i = 0; i < COUNT; ++i) holds += run(functions[i]) == expected[i];
  return holds;
}
