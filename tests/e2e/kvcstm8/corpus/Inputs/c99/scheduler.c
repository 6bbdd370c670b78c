/* A cooperative scheduler: tasks as structs holding a function pointer, a period and a
   next-run time; static local counters; wrap-around-safe time comparison; a task that
   removes itself; an event queue of tagged unions; and work items passed as void pointers
   with a cleanup callback. */
#include <stdint.h>
#include <stddef.h>
#include <stdbool.h>

typedef uint16_t ticks_t;

typedef struct task {
  const char *name;
  void (*run)(struct task *self, void *arg);
  void *arg;
  ticks_t period;
  ticks_t next_run;
  bool active;
} task_t;

static ticks_t now;

static bool time_reached(ticks_t when) { return (int16_t)(now - when) >= 0; }

static void blink(task_t *self, void *arg)
{
  static uint8_t toggles;
  uint8_t *led = arg;
  *led ^= 1u;
  if (++toggles == 10)
    self->period *= 2;
}

static void watchdog(task_t *self, void *arg)
{
  (void)self;
  ++*(uint16_t *)arg;
}

static void one_shot(task_t *self, void *arg)
{
  (void)arg;
  self->active = false;
}

static uint8_t led_state;
static uint16_t watchdog_kicks;

static task_t tasks[] = {
  { "blink", blink, &led_state, 50, 0, true },
  { "wdt", watchdog, &watchdog_kicks, 10, 5, true },
  { "init", one_shot, NULL, 1, 0, true },
};

enum event_kind { EV_KEY, EV_TIMER, EV_DATA };
struct event {
  enum event_kind kind;
  union {
    struct { uint8_t code; bool pressed; } key;
    uint16_t timer_id;
    struct { const uint8_t *bytes; uint8_t length; } data;
  } u;
};

#define QUEUE_LENGTH 8
static struct event queue[QUEUE_LENGTH];
static uint8_t queue_head, queue_count;

static bool post(struct event e)
{
  if (queue_count == QUEUE_LENGTH)
    return false;
  queue[(queue_head + queue_count++) % QUEUE_LENGTH] = e;
  return true;
}

static bool take(struct event *e)
{
  if (!queue_count)
    return false;
  *e = queue[queue_head];
  queue_head = (uint8_t)((queue_head + 1) % QUEUE_LENGTH);
  --queue_count;
  return true;
}

typedef struct {
  void *payload;
  void (*release)(void *);
} work_item;

static uint8_t pool_used;
static void release_slot(void *p) { (void)p; --pool_used; }

static void run_scheduler(ticks_t until)
{
  for (now = 0; now != until; ++now) {
    for (task_t *t = tasks; t != tasks + sizeof tasks / sizeof tasks[0]; ++t) {
      if (!t->active || !time_reached(t->next_run))
        continue;
      t->run(t, t->arg);
      t->next_run = (ticks_t)(t->next_run + t->period);
    }
  }
}

int main(void)
{
  static const uint8_t packet[] = { 1, 2, 3 };
  post((struct event){ .kind = EV_KEY, .u.key = { 0x1C, true } });
  post((struct event){ .kind = EV_DATA, .u.data = { packet, sizeof packet } });
  post((struct event){ EV_TIMER, { .timer_id = 7 } });

  unsigned checksum = 0;
  struct event e;
  while (take(&e)) {
    switch (e.kind) {
    case EV_KEY: checksum += e.u.key.code + e.u.key.pressed; break;
    case EV_TIMER: checksum += e.u.timer_id; break;
    case EV_DATA:
      for (uint8_t i = 0; i < e.u.data.length; ++i)
        checksum += e.u.data.bytes[i];
      break;
    }
  }

  pool_used = 1;
  work_item item = { &led_state, release_slot };
  if (item.release)
    item.release(item.payload);

  run_scheduler(1000);
  return (int)(checksum + led_state + watchdog_kicks + pool_used + tasks[2].active);
}
