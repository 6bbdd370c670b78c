/* Function pointers as device firmware uses them: a command table searched by name, handlers
   taking argument vectors, callbacks with a context pointer, an array of pointers to
   functions returning function pointers, a sort with a comparison callback, and optional
   hooks tested before the call. */
#include <stddef.h>
#include <stdint.h>

typedef int (*command_handler)(int argc, const char *argv[]);

static int text_compare(const char *a, const char *b)
{
  while (*a && *a == *b)
    ++a, ++b;
  /* Comparing as unsigned char keeps bytes above 127 ordered after ASCII where plain char is
     signed. */
  return (unsigned char)*a - (unsigned char)*b;
}

static int parse_int(const char *s)
{
  int sign = 1, value = 0;
  if (*s == '-')
    sign = -1, ++s;
  /* Stops at the first character that is not a digit, so text without leading digits yields 0. */
  while (*s >= '0' && *s <= '9')
    value = value * 10 + (*s++ - '0');
  return sign * value;
}

static int led_state;
static int cmd_led(int argc, const char *argv[]) { return argc > 1 ? (led_state = parse_int(argv[1])) : -1; }
static int cmd_add(int argc, const char *argv[])
{
  int sum = 0;
  for (int i = 1; i < argc; ++i)
    sum += parse_int(argv[i]);
  return sum;
}
static int cmd_help(int argc, const char *argv[]) { (void)argv; return argc; }

/* Sorted by name for the binary search. */
static const struct command {
  const char *name;
  command_handler handler;
  /* Counts arguments after the command name, which is why run_command compares it with argc - 1. */
  uint8_t min_args;
} commands[] = {
  { "add", cmd_add, 2 },
  { "help", cmd_help, 0 },
  { "led", cmd_led, 1 },
};

static const struct command *find_command(const char *name)
{
  /* The candidates are the half-open range from low up to but excluding high. Searching "led"
     probes index 1, then finds it at 2; "reboot" raises low to 3 and ends with NULL. An entry
     added out of name order could be missed. */
  size_t low = 0, high = sizeof commands / sizeof commands[0];
  while (low < high) {
    size_t mid = (low + high) / 2;
    int order = text_compare(name, commands[mid].name);
    if (order == 0)
      return &commands[mid];
    if (order < 0)
      high = mid;
    else
      low = mid + 1;
  }
  return NULL;
}

static int run_command(int argc, const char *argv[])
{
  const struct command *c = find_command(argv[0]);
  /* Unknown names and short argument lists both give -1, which a handler can also return as an
     ordinary result. argv[0] must be present, since it is looked up before argc is checked. */
  if (!c || argc - 1 < c->min_args)
    return -1;
  return (*c->handler)(argc, argv);
}

typedef void (*event_callback)(void *context, int event);
struct subscriber { event_callback callback; void *context; };

static struct subscriber subscribers[4];
static unsigned subscriber_count;

static int subscribe(event_callback callback, void *context)
{
  /* A full table refuses the newcomer with 0 and leaves the existing entries alone. */
  if (subscriber_count == sizeof subscribers / sizeof *subscribers)
    return 0;
  subscribers[subscriber_count++] = (struct subscriber){ callback, context };
  return 1;
}

static void publish(int event)
{
  /* Callbacks run in the order they subscribed. The count is read again on each pass, so one added
     during a callback also receives the current event. */
  for (unsigned i = 0; i < subscriber_count; ++i)
    if (subscribers[i].callback)
      subscribers[i].callback(subscribers[i].context, event);
}

/* Adds the event's value, not 1: after events 3 and 5 the total is 8. The context must point to an
   int, while remember_last needs an unsigned char. */
static void count_events(void *context, int event) { *(int *)context += event; }
static void remember_last(void *context, int event) { *(unsigned char *)context = (unsigned char)event; }

/* Functions that pick the next step. */
typedef int (*step_fn)(int);
static int twice(int x) { return 2 * x; }
static int plus_one(int x) { return x + 1; }
static step_fn choose_even(void) { return twice; }
static step_fn choose_odd(void) { return plus_one; }
/* Indexed by the lowest bit of the value, so even numbers are doubled and odd ones incremented. */
static step_fn (*const choosers[2])(void) = { choose_even, choose_odd };

static void sort(int *items, size_t count, int (*less)(int, int))
{
  /* Insertion sort: the items before i are already in order, and item i is swapped down until less
     says no. Counts of 0 and 1 do nothing. */
  for (size_t i = 1; i < count; ++i)
    for (size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) {
      int t = items[j];
      items[j] = items[j - 1];
      items[j - 1] = t;
    }
}
/* Strictly greater, so equal items are not swapped and keep their order. Returning true for equals
   would cause needless swaps. */
static int descending(int a, int b) { return a > b; }

/* Static storage makes this null at start, hence the test before the call. */
static void (*idle_hook)(void);

int main(void)
{
  const char *line1[] = { "add", "4", "-9", "30" };
  const char *line2[] = { "led", "1" };
  const char *line3[] = { "reboot" };
  int result = run_command(4, line1) + run_command(2, line2) + run_command(1, line3);

  int total = 0;
  unsigned char last = 0;
  subscribe(count_events, &total);
  subscribe(remember_last, &last);
  publish(3);
  publish(5);

  int x = 1;
  /* x runs 1, 2, 4, 8, 16, 32: one increment, then four doublings. */
  for (int i = 0; i < 5; ++i)
    x = choosers[x & 1]()(x);

  int values[] = { 3, 9, 1, 7 };
  sort(values, sizeof values / sizeof values[0], descending);
  if (idle_hook)
    idle_hook();
  return result + total + last + x + values[0] + led_state;
}
