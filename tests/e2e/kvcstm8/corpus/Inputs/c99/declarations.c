/* Declarations spread the way multi-file firmware spreads them: extern declarations before
   the definitions, tentative definitions completed later, an array of unknown size completed
   by its initializer and one by a later declaration, a typedef repeated identically, enums with
   explicit and negative values, block-scope externs, struct tags declared before use, and
   initializers with strings inside structs and partly braced arrays of structs. */
#include <stdint.h>

extern int error_count;
extern const char *const build_tag;
extern uint8_t history[];
int error_count;
int error_count = 0;
uint8_t history[16];

typedef unsigned char byte_t;

enum level { LEVEL_LOW = -1, LEVEL_NONE, LEVEL_MID = 5, LEVEL_HIGH, LEVEL_MAX = LEVEL_HIGH * 2 };

struct node;
static struct node *head;
struct node { struct node *next; byte_t id; };

static const uint16_t primes[] = { 2, 3, 5, 7, 11, 13 };
static struct node nodes[] = { { &nodes[1], 1 }, { &nodes[2], 2 }, { 0, 3 } };

struct label { char text[6]; uint8_t width; };
static struct label labels[3] = { { "temp", 4 }, "hum", 3, { { 'p', 'r' }, 2 } };

const char *const build_tag = "v1";

static int count_errors(void)
{
  extern int error_count;
  return error_count;
}

static int level_span(enum level l) { return l - LEVEL_LOW; }

int main(void)
{
  head = &nodes[0];
  int sum = 0;
  for (const struct node *n = head; n; n = n->next)
    sum += n->id;
  history[0] = (uint8_t)sizeof primes;
  sum += labels[1].text[0] + labels[2].text[1] + labels[0].width;
  sum += level_span(LEVEL_MAX) + count_errors() + build_tag[1];
  return sum & 0x7F;
}
