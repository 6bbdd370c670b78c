/* A Dhrystone-like kernel: the record, string and integer mix of the classic benchmark,
   written anew for a 16-bit target. Records are reached through pointers (the peer passes no
   structures by value); strings are copied and compared by the program's own routines. The
   result line lets a wrong program be told from a fast one. */
#include "harness.h"

#include <stdint.h>

#define RUNS 200
/* Room for the 30 characters of each program string and its terminator; copy_text checks no bound,
   so a longer literal needs a larger value here. */
#define TEXT_LENGTH 31

enum colour { RED, GREEN, BLUE, WHITE, BLACK };

struct record {
  struct record *next;
  enum colour shade;
  int16_t count;
  int16_t value;
  char text[TEXT_LENGTH];
};

static struct record first, second;
static struct record *global_record;
static int16_t global_int;
static char global_char_a, global_char_b;
static uint8_t global_flag;
static int16_t row[50];
/* The classic table has 50 rows, which leave no room on the device beside the stack; the kernel
   reaches rows 8 to 28. */
static int16_t grid[30][50];
static char text_1[TEXT_LENGTH], text_2[TEXT_LENGTH];

static void copy_text(char *to, const char *from) {
  while ((*to++ = *from++) != 0) {
  }
}

/* Characters are compared as unsigned, so the sign does not depend on whether the target's char is
   signed. */
static int16_t compare_text(const char *a, const char *b) {
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return (int16_t)((unsigned char)*a - (unsigned char)*b);
}

static enum colour pick(char a, char b) {
  return a == b ? GREEN : RED;
}

/* Answers 1 when a sorts after b, not for every difference. The loop advances only when a[2] and
   b[3] differ; main's texts have 'R' and 'Y' there. "1'ST" sorts before "2'ND", so main gets 0 and
   sets global_flag to 1. */
static uint8_t texts_differ(const char *a, const char *b) {
  int16_t index = 2;
  char seen = 'A';
  while (index <= 2) {
    if (pick(a[index], b[index + 1]) == RED) {
      seen = 'A';
      ++index;
    }
  }
  if (seen >= 'W' && seen < 'Z') index = 7;
  if (seen == 'R') return 1;
  if (compare_text(a, b) > 0) {
    index += 7;
    global_int = index;
    return 1;
  }
  return 0;
}

static uint8_t is_blue_or_white(enum colour shade) { return shade == BLUE || shade == WHITE; }

/* The switch has the last word over the two stores before it; WHITE has no store of its own and
   keeps the value copied from in. GREEN depends on global_int, so the order of calls matters. */
static void shade_of(enum colour in, enum colour *out) {
  *out = in;
  if (!is_blue_or_white(in)) *out = BLACK;
  switch (in) {
    case RED: *out = RED; break;
    case GREEN: *out = global_int > 100 ? RED : BLACK; break;
    case BLUE: *out = GREEN; break;
    case WHITE: break;
    case BLACK: *out = WHITE; break;
  }
}

/* Stores a + b + 2: main's 2 and 3 give 7. */
static void add_seven(int16_t a, int16_t b, int16_t *out) { *out = (int16_t)(a + b + 2); }

/* The arrays limit a to the range -4 to 4: at - 1 must not be negative and at + 20 must stay below
   30. With a = 3 and b = 7, at is 8: line[8] and line[9] become 7, line[38] becomes 8,
   table[28][8] becomes 7 and table[8][7] grows by 1. */
static void fill(int16_t *line, int16_t (*table)[50], int16_t a, int16_t b) {
  int16_t index, at = (int16_t)(a + 5);
  line[at] = b;
  line[at + 1] = line[at];
  line[at + 30] = at;
  for (index = at; index <= at + 1; ++index) table[at][index] = at;
  table[at][at - 1] += 1;
  table[at + 20][at] = line[at];
  global_int = 5;
}

/* Called with first, whose next is second. The copied shade is GREEN, so the else branch copies
   second back over first, leaving value 5 in both and both links pointing to second. */
static void step_record(struct record *r) {
  struct record *next = r->next;
  *next = *global_record;
  r->value = 5;
  next->value = r->value;
  next->next = r->next;
  if (next->shade == RED) {
    next->value = 6;
    shade_of(r->shade, &next->shade);
    next->next = global_record->next;
    add_seven(next->value, 10, &next->value);
  } else {
    *r = *next;
  }
}

static void step_char(void) {
  uint8_t flag = global_char_a == 'A';
  global_flag = (uint8_t)(flag | global_flag);
  global_char_b = 'B';
}

/* The loop ends only while global_char_a is 'A', which main sets at the start of each run. The
   result is *value + 9 - global_int, so 1 becomes 5 when fill has left global_int at 5. */
static void step_int(int16_t *value) {
  int16_t local = (int16_t)(*value + 10);
  for (;;) {
    if (global_char_a == 'A') {
      --local;
      *value = (int16_t)(local - global_int);
      break;
    }
  }
}

int main(void) {
  int16_t run, a, b, c = 0, sum = 0;
  enum colour shade = RED;
  char ch;
  first.next = &second;
  first.shade = GREEN;
  first.count = 40;
  copy_text(first.text, "DHRYSTONE PROGRAM, SOME STRING");
  global_record = &first;
  copy_text(text_1, "DHRYSTONE PROGRAM, 1'ST STRING");
  grid[8][7] = 10;
  for (run = 1; run <= RUNS; ++run) {
    global_char_a = 'A';
    global_flag = 1;
    step_char();
    a = 2;
    b = 3;
    copy_text(text_2, "DHRYSTONE PROGRAM, 2'ND STRING");
    shade = BLUE;
    global_flag = (uint8_t)!texts_differ(text_1, text_2);
    while (a < b) {
      c = (int16_t)(5 * a - b);
      add_seven(a, b, &c);
      ++a;
    }
    fill(row, grid, a, c);
    step_record(global_record);
    /* step_char has set the upper bound to 'B', so ch takes 'A' and 'B'. pick answers RED for both
       while shade is BLUE, so the body is not entered and text_2 keeps its 2'ND text. */
    for (ch = 'A'; ch <= global_char_b; ++ch)
      if (shade == pick(ch, 'C')) {
        shade_of(RED, &shade);
        copy_text(text_2, "DHRYSTONE PROGRAM, 3'RD STRING");
        b = run;
        global_int = run;
      }
    /* With a = 3, b = 3 and c = 7 this gives b = 9, a = 1, then b = 13. step_int makes a 5, and
       each run adds 40 to sum: 8000 after 200 runs, which fits 16 bits. */
    b = (int16_t)(b * a);
    a = (int16_t)(b / c);
    b = (int16_t)(7 * (b - c) - a);
    step_int(&a);
    sum = (int16_t)(sum + a + b + c + global_int + first.value + second.value);
  }
  printf("%d %d %d %d %c%c %d %d %d\n", a, b, c, global_int, global_char_a, global_char_b, row[8], grid[8][7], sum);
  printf("%s %d\n", text_2, compare_text(first.text, text_1));
  return 0;
}
