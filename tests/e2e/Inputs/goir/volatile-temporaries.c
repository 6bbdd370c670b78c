/* Volatile reads that canonicalisation puts into temporaries, and the read-modify-write
   stores of volatile bytes that follow from them. The port registers lie outside the
   interpreter's memory: main leaves them alone. */
#define PORT (*(volatile unsigned char *)0x5000)
#define LATCH (*(volatile unsigned char *)0x5001)

volatile int sensor = 5;
volatile int other = 7;
volatile unsigned char flags = 0x21;
int counter = 3;

#pragma inline=never
int next(void) { return ++counter; }

int plus_one(volatile int *p) { return *p + 1; }
int sum_of_two(volatile int *p, volatile int *q) { return *p + *q; }
int call_and_read(void) { return next() * 2 + sensor; }
int twice(void) {
  int t = sensor;
  return t * t;
}
void set_port(void) { PORT |= 0x08; }
void clear_port(void) { PORT &= ~0x08; }
void two_port_bits(void) { LATCH |= 0x18; }
void flip_flag(void) { flags ^= 0x01; }
void set_flag(void) { flags |= 0x80; }
void clear_flag(void) { flags &= ~0x20; }
void add_to_counter(int n) { counter = counter + n; }
void counter_from_front(int n) { counter = n + counter; }
void counter_from_behind(int n) { counter = n - counter; }
/* Inlined, the read's temporary and its use have the call's debug markers between them. */
static int read_sensor(void) { return sensor; }
int inlined_read(void) { return read_sensor() + 1; }

int main(void) {
  int r = plus_one(&sensor) + sum_of_two(&sensor, &other) + call_and_read() + twice() + inlined_read();
  flip_flag();
  set_flag();
  clear_flag();
  add_to_counter(4);
  counter_from_front(2);
  counter_from_behind(20);
  return r + counter + flags;
}
