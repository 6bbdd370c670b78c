/* A keypad scanned from a timer interrupt and software timers built on it: port registers
   reached through a table of near pointers to volatile bytes, a 4x4 matrix scanned one row
   per tick with debounce counters in a two-dimensional array, key events in a queue of
   bit-field records, software timers kept in an array with callbacks and a pointer to
   their context, near and far pointers mixed through casts, and a watchdog refresh. */
#include <stdint.h>
#include <stdbool.h>
#include <stddef.h>

/* Scans a key matrix from a timer interrupt and runs software timers from the main loop. Each tick
   reads one row, debounces it and queues an event for each accepted change, then selects the next
   row. The main loop drains the queue, runs the timers that are due and sleeps until the next
   interrupt, ending when the key in row 3, column 3 is pressed. The handler alone advances ticks
   and event_in, and the main loop alone advances event_out. */
__intrinsic void __enable_interrupt(void);
__intrinsic void __wait_for_interrupt(void);

__no_init volatile uint8_t PB_ODR @ 0x5005;
__no_init volatile uint8_t PB_IDR @ 0x5006;
__no_init volatile uint8_t PC_ODR @ 0x500A;
__no_init volatile uint8_t PC_IDR @ 0x500B;
__no_init volatile uint8_t IWDG_KR @ 0x50E0;
__no_init volatile uint8_t TIM4_SR @ 0x5344;

static volatile uint8_t __near *const row_ports[2] = { &PB_ODR, &PC_ODR };
static volatile uint8_t __near *const column_ports[2] = { &PB_IDR, &PC_IDR };

#define ROWS 4
#define COLUMNS 4
#define DEBOUNCE_TICKS 3

struct key_event {
  uint8_t row : 2;
  uint8_t column : 2;
  uint8_t pressed : 1;
  uint8_t long_press : 1;
  uint8_t : 2;
  uint16_t at;
};

/* Counts successive scans in which a key differs from its bit in held. */
static uint8_t counters[ROWS][COLUMNS];
static uint8_t held[ROWS];
static volatile uint16_t ticks;
static uint8_t current_row;

#define QUEUE_SIZE 8
static struct key_event events[QUEUE_SIZE];
static volatile uint8_t event_in, event_out;

static void push_event(uint8_t row, uint8_t column, bool pressed)
{
  /* One slot stays empty so that equal indices can only mean an empty queue. Eight slots therefore
     hold seven events, and an event that finds the queue full is dropped. */
  uint8_t next = (uint8_t)((event_in + 1) % QUEUE_SIZE);
  if (next == event_out)
    return;
  struct key_event *e = &events[event_in];
  e->row = row;
  e->column = column;
  e->pressed = pressed;
  e->long_press = 0;
  e->at = ticks;
  /* The index moves only after the record is complete, so pop_event cannot see a half-written
     event. */
  event_in = next;
}

static bool pop_event(struct key_event *out)
{
  if (event_out == event_in)
    return false;
  *out = events[event_out];
  event_out = (uint8_t)((event_out + 1) % QUEUE_SIZE);
  return true;
}

static void select_row(uint8_t row)
{
  volatile uint8_t __near *port = row_ports[row >> 1];
  /* The upper bit of the row picks the port and the lower bit picks pin 4 or 5: row 3 is PC_ODR
     with mask 0x20. */
  uint8_t mask = (uint8_t)(1u << (row & 1u ? 5 : 4));
  *port = (uint8_t)((*port | 0x30u) & (uint8_t)~mask);
}

static uint8_t read_columns(void)
{
  uint8_t low = (uint8_t)(*column_ports[0] & 0x0Fu);
  uint8_t high = (uint8_t)(*column_ports[1] >> 4 & 0x0Fu);
  /* A column reads low when pressed, and a low on either port counts. With low 0x0F and high 0x0B
     the result is 0x04, column 2. */
  return (uint8_t)~(low & high) & 0x0Fu;
}

static void scan_row(uint8_t row, uint8_t columns)
{
  uint8_t *count = counters[row];
  for (uint8_t c = 0; c < COLUMNS; ++c) {
    bool down = (columns >> c) & 1u;
    bool was = (held[row] >> c) & 1u;
    /* A reading that matches the accepted state restarts the count, so only three differing scans
       in a row are taken as a change. Each row is read every fourth tick, which puts eight ticks
       between the first and third scan. */
    if (down == was) {
      count[c] = 0;
      continue;
    }
    if (++count[c] < DEBOUNCE_TICKS)
      continue;
    count[c] = 0;
    held[row] ^= (uint8_t)(1u << c);
    push_event(row, c, down);
  }
}

typedef void (*timer_callback)(void *context);
struct soft_timer {
  uint16_t due;
  uint16_t period;
  timer_callback callback;
  void *context;
  bool active;
};
#define TIMERS 4
static struct soft_timer timers[TIMERS];

/* Takes the first inactive slot, or returns NULL when all are active. A period of 0 makes a
   one-shot timer. */
static struct soft_timer *timer_start(uint16_t delay, uint16_t period, timer_callback callback, void *context)
{
  for (struct soft_timer *t = timers; t < timers + TIMERS; ++t) {
    if (t->active)
      continue;
    *t = (struct soft_timer){ (uint16_t)(ticks + delay), period, callback, context, true };
    return t;
  }
  return NULL;
}

static void timers_run(uint16_t now)
{
  for (size_t i = 0; i < TIMERS; ++i) {
    struct soft_timer *t = &timers[i];
    /* The signed difference survives the wrap of the tick counter: now 0x0005 and due 0xFFF0
       differ by 21, so the timer is due. This holds for delays and periods up to 32767 ticks. */
    if (!t->active || (int16_t)(now - t->due) < 0)
      continue;
    /* The timer is rearmed or released before its callback, so a one-shot callback can start a new
       timer in the same slot. Adding the period to due rather than to now keeps late runs from
       shifting the schedule. */
    if (t->period)
      t->due += t->period;
    else
      t->active = false;
    t->callback(t->context);
  }
}

#pragma vector = 25
__interrupt void tim4_tick(void)
{
  TIM4_SR = 0;
  ++ticks;
  /* The columns belong to the row selected at the end of the previous tick, which gives the lines
     a full tick to settle. Selecting first would read them too early. */
  scan_row(current_row, read_columns());
  /* The mask works as a wrap only while ROWS is a power of two. */
  current_row = (uint8_t)((current_row + 1) & (ROWS - 1));
  select_row(current_row);
}

static void refresh_watchdog(void *context)
{
  (void)context;
  /* This runs from timers_run, so a main loop that stalls also stops the refresh. */
  IWDG_KR = 0xAA;
}

static void blink(void *context)
{
  volatile uint8_t __near *led = context;
  *led ^= 0x01;
}

int main(void)
{
  /* No key has this number; the keys run from 0 to 15. */
  uint8_t last_key = 0xFF;
  uint16_t __far *far_ticks = (uint16_t __far *)(uint16_t __near *)&ticks;
  (void)timer_start(0, 50, refresh_watchdog, NULL);
  (void)timer_start(100, 500, blink, (void *)&PC_ODR);
  __enable_interrupt();
  for (;;) {
    struct key_event e;
    while (pop_event(&e))
      if (e.pressed)
        last_key = (uint8_t)(e.row * COLUMNS + e.column);
    timers_run(*far_ticks);
    if (last_key == 0x0F)
      break;
    __wait_for_interrupt();
  }
  return 0;
}
