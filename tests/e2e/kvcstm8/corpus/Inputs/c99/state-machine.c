/* A frame parser and a door controller written as state machines: an enum of states, a
   switch on the state, a transition table of structs with action function pointers, a
   handler table indexed by state, and a function returning the next handler. */
#include <stdint.h>
#include <stdbool.h>

enum parser_state { WAIT_SYNC, READ_LEN, READ_DATA, READ_SUM, STATE_COUNT };

typedef struct {
  enum parser_state state;
  uint8_t length;
  uint8_t index;
  uint8_t sum;
  uint8_t payload[8];
  uint16_t frames;
  uint16_t errors;
} parser_t;

static void parse_byte(parser_t *p, uint8_t byte)
{
  switch (p->state) {
  case WAIT_SYNC:
    if (byte == 0x7E)
      p->state = READ_LEN;
    break;
  case READ_LEN:
    if (byte == 0 || byte > sizeof p->payload) {
      ++p->errors;
      p->state = WAIT_SYNC;
      break;
    }
    p->length = byte;
    p->index = 0;
    p->sum = 0;
    p->state = READ_DATA;
    break;
  case READ_DATA:
    p->payload[p->index++] = byte;
    p->sum += byte;
    if (p->index == p->length)
      p->state = READ_SUM;
    break;
  case READ_SUM:
    if ((uint8_t)(p->sum + byte) == 0)
      ++p->frames;
    else
      ++p->errors;
    /* fall through */
  default:
    p->state = WAIT_SYNC;
    break;
  }
}

typedef enum { DOOR_CLOSED, DOOR_OPENING, DOOR_OPEN, DOOR_CLOSING } door_state;
typedef enum { EV_BUTTON, EV_LIMIT, EV_TIMEOUT, EV_OBSTACLE } door_event;

struct door;
typedef void (*door_action)(struct door *);

struct door {
  door_state state;
  uint8_t motor;
  uint16_t timer;
};

static void motor_open(struct door *d) { d->motor = 1; }
static void motor_close(struct door *d) { d->motor = 2; }
static void motor_stop(struct door *d) { d->motor = 0; d->timer = 500; }

static const struct transition {
  door_state from;
  door_event event;
  door_state to;
  door_action action;
} transitions[] = {
  { DOOR_CLOSED, EV_BUTTON, DOOR_OPENING, motor_open },
  { DOOR_OPENING, EV_LIMIT, DOOR_OPEN, motor_stop },
  { DOOR_OPEN, EV_TIMEOUT, DOOR_CLOSING, motor_close },
  { DOOR_OPEN, EV_BUTTON, DOOR_CLOSING, motor_close },
  { DOOR_CLOSING, EV_LIMIT, DOOR_CLOSED, motor_stop },
  { DOOR_CLOSING, EV_OBSTACLE, DOOR_OPENING, motor_open },
};

#define COUNT_OF(a) (sizeof(a) / sizeof((a)[0]))

static bool door_dispatch(struct door *d, door_event e)
{
  for (unsigned i = 0; i < COUNT_OF(transitions); ++i) {
    const struct transition *t = &transitions[i];
    if (t->from == d->state && t->event == e) {
      d->state = t->to;
      if (t->action)
        t->action(d);
      return true;
    }
  }
  return false;
}

/* A machine whose states are its handlers: each returns the next one. */
typedef struct blink_handler blink_handler;
struct blink_handler { blink_handler (*run)(uint8_t *led); };

static blink_handler blink_on(uint8_t *led);
static blink_handler blink_off(uint8_t *led)
{
  *led = 0;
  return (blink_handler){ blink_on };
}
static blink_handler blink_on(uint8_t *led)
{
  *led = 1;
  return (blink_handler){ blink_off };
}

int main(void)
{
  static const uint8_t stream[] = { 0x00, 0x7E, 3, 1, 2, 3, 0xFA, 0x7E, 9, 0x7E, 1, 5, 0 };
  parser_t p = { WAIT_SYNC };
  for (unsigned i = 0; i < sizeof stream; ++i)
    parse_byte(&p, stream[i]);

  struct door d = { DOOR_CLOSED, 0, 0 };
  static const door_event script[] = { EV_BUTTON, EV_LIMIT, EV_TIMEOUT, EV_OBSTACLE, EV_LIMIT };
  unsigned handled = 0;
  for (unsigned i = 0; i < COUNT_OF(script); ++i)
    handled += door_dispatch(&d, script[i]);

  uint8_t led = 0;
  blink_handler h = { blink_on };
  for (int i = 0; i < 3; ++i)
    h = h.run(&led);
  return p.frames * 100 + p.errors * 10 + (int)handled + d.state + led;
}
