/* Memory at a pointer plus a constant: structure fields and array elements read, written,
   operated on and compared through pointers, at offsets below and above 255 and at negative
   ones, with the pointer kept for later and two pointers at once; volatile fields too. */
#include "harness.h"

struct rec {
  unsigned char tag;
  unsigned char count;
  unsigned short value;
  unsigned short pad[150];
  unsigned char last;
};

static struct rec recs[3];
static unsigned char bytes[400];
static unsigned short words[20];
static volatile struct rec shared;

static unsigned short sum;
/* Pointers read back from volatile memory: values in registers, whether or not the calls are
   inlined. */
static struct rec *volatile rec_at;
static unsigned char *volatile byte_at;
static unsigned short *volatile word_at;
static volatile struct rec *volatile shared_at;

static struct rec *R(unsigned int i) { rec_at = &recs[i]; return rec_at; }
static unsigned char *B(unsigned int i) { byte_at = bytes + i; return byte_at; }

static void mix(unsigned short v) { sum = (unsigned short)(sum * 31u + v); }

/* Each function takes its pointer in a register: every access is the pointer plus a constant. */
static unsigned char read_count(const struct rec *r) { return r->count; }
static unsigned short read_value(const struct rec *r) { return r->value; }
static unsigned char read_last(const struct rec *r) { return r->last; }
static void write_fields(struct rec *r, unsigned char c, unsigned short v) {
  r->count = c;
  r->value = v;
  r->pad[149] = (unsigned short)(v + 1);
  r->last = (unsigned char)(c ^ 0x5A);
}
static unsigned char add_count(const struct rec *r, unsigned char a) { return (unsigned char)(a + r->count); }
static unsigned char mask_count(const struct rec *r, unsigned char a) { return (unsigned char)(a & r->count); }
static unsigned char sub_count(const struct rec *r, unsigned char a) { return (unsigned char)(a - r->count); }
static unsigned char or_xor(const struct rec *r, unsigned char a) { return (unsigned char)((a | r->count) ^ r->tag); }
static int count_is_zero(const struct rec *r) { return r->count == 0; }
static int count_is(const struct rec *r, unsigned char a) { return r->count == a; }
static int count_below(const struct rec *r, unsigned char a) { return a < r->count; }
static unsigned char around(const unsigned char *p) { return (unsigned char)(p[-1] + p[1] + p[-300]); }
static unsigned short word_around(const unsigned short *p) { return (unsigned short)(p[-2] + p[3]); }
static void store_around(unsigned char *p, unsigned char v) {
  p[-1] = v;
  p[2] = (unsigned char)(v + 1);
  p[260] = (unsigned char)(v + 2);
}
/* The pointer lives on after its indexed reads. */
static unsigned short kept(const unsigned char *p) {
  unsigned short s = (unsigned short)(p[1] + p[2]);
  return (unsigned short)(s + p[0] + p[3]);
}
/* Two pointers at once, one read and one written at offsets. */
static void copy_fields(struct rec *to, const struct rec *from) {
  to->value = from->value;
  to->count = from->count;
  to->pad[3] = from->pad[2];
}
static unsigned short volatile_fields(volatile struct rec *r) {
  r->count = 9;
  r->value = 0x1234;
  unsigned short v = r->value;
  v = (unsigned short)(v + r->count);
  return (unsigned short)(v + r->count);
}

int main(void) {
  unsigned int i;
  for (i = 0; i < sizeof bytes; ++i) bytes[i] = (unsigned char)(i * 7 + 3);
  for (i = 0; i < 20; ++i) words[i] = (unsigned short)(i * 4099u);
  for (i = 0; i < 3; ++i) write_fields(R(i), (unsigned char)(i * 40 + 1), (unsigned short)(i * 1000 + 77));
  recs[1].tag = 0x33;
  recs[2].pad[2] = 0xBEEF;
  for (i = 0; i < 3; ++i) {
    mix(read_count(R(i)));
    mix(read_value(R(i)));
    mix(read_last(R(i)));
    mix(recs[i].pad[149]);
  }
  printf("fields %u\n", sum);
  sum = 0;
  for (i = 0; i < 3; ++i) {
    mix(add_count(R(i), 200));
    mix(mask_count(R(i), 0x6C));
    mix(sub_count(R(i), 5));
    mix(or_xor(R(i), 0x81));
    mix((unsigned short)count_is_zero(R(i)));
    mix((unsigned short)count_is(R(i), 41));
    mix((unsigned short)count_below(R(i), 40));
  }
  recs[0].count = 0;
  mix((unsigned short)count_is_zero(R(0)));
  printf("operations %u\n", sum);
  sum = 0;
  mix(around(B(301)));
  mix(word_around((word_at = words + 10, word_at)));
  store_around(B(50), 0xF0);
  mix(bytes[49]);
  mix(bytes[52]);
  mix(bytes[310]);
  mix(kept(B(7)));
  copy_fields(R(0), &recs[2]);
  mix(recs[0].value);
  mix(recs[0].count);
  mix(recs[0].pad[3]);
  shared_at = &shared;
  mix(volatile_fields(shared_at));
  printf("pointers %u\n", sum);
  return 0;
}
