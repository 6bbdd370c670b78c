/* An interrupt-driven I2C master: a register block whose control and status registers are
   unions of a byte and a bit-field view, a transfer descriptor queue, the event handler as
   a state machine run from the interrupt, __monitor routines for the queue, the interrupt
   state saved and restored around a critical section, __tiny counters and an __eeprom
   error log. */
#include <stdint.h>
#include <stdbool.h>
#include <stddef.h>

/* Runs queued I2C transfers from an interrupt, one at a time. Callers push a descriptor and call
   start_next if the state is IDLE; from there i2c_event advances the state, moves the bytes and
   calls finish, which pops the entry, runs its callback and starts the next one. The queue, state
   and position are shared between the main loop and the handler, so queue access is guarded
   against interrupts. Failures leave a code in an eight-entry ring in EEPROM. */
typedef unsigned char __istate_t;
__intrinsic void __enable_interrupt(void);
__intrinsic void __disable_interrupt(void);
__intrinsic __istate_t __get_interrupt_state(void);
__intrinsic void __set_interrupt_state(__istate_t state);

typedef union {
  uint8_t byte;
  struct {
    uint8_t PE : 1;
    uint8_t ENGC : 1;
    uint8_t : 4;
    uint8_t NOSTRETCH : 1;
    uint8_t : 1;
  } bits;
} i2c_cr1_t;

typedef union {
  uint8_t byte;
  struct {
    uint8_t START : 1;
    uint8_t STOP : 1;
    uint8_t ACK : 1;
    uint8_t POS : 1;
    uint8_t : 3;
    uint8_t SWRST : 1;
  } bits;
} i2c_cr2_t;

typedef union {
  uint8_t byte;
  struct {
    uint8_t SB : 1;
    uint8_t ADDR : 1;
    uint8_t BTF : 1;
    uint8_t ADD10 : 1;
    uint8_t STOPF : 1;
    uint8_t : 1;
    uint8_t RXNE : 1;
    uint8_t TXE : 1;
  } bits;
} i2c_sr1_t;

typedef struct {
  volatile i2c_cr1_t CR1;
  volatile i2c_cr2_t CR2;
  volatile uint8_t FREQR;
  volatile uint8_t OARL;
  volatile uint8_t OARH;
  uint8_t reserved;
  volatile uint8_t DR;
  volatile i2c_sr1_t SR1;
  volatile uint8_t SR2;
  volatile uint8_t SR3;
  volatile uint8_t ITR;
  volatile uint8_t CCRL;
  volatile uint8_t CCRH;
  volatile uint8_t TRISER;
} I2C_TypeDef;

#define I2C ((I2C_TypeDef *)0x5210)

enum i2c_state { IDLE, START_SENT, ADDRESS_SENT, WRITING, READING, DONE, FAILED };

/* The queue holds pointers to these, so a descriptor and its data buffer must stay valid until
   finished has been called. */
struct transfer {
  uint8_t address;
  uint8_t *data;
  uint8_t length;
  bool read;
  void (*finished)(struct transfer *t, bool ok);
};

#define QUEUE_LENGTH 4u
static struct transfer *queue[QUEUE_LENGTH];
static __tiny uint8_t queue_head, queue_count;
static volatile enum i2c_state state;
/* Index of the next byte in the current transfer; start_next resets it. */
static uint8_t position;
static __tiny uint16_t completed;
static __eeprom __no_init uint8_t error_log[8];
static __eeprom __no_init uint8_t error_index;

static __monitor bool queue_push(struct transfer *t)
{
  if (queue_count == QUEUE_LENGTH)
    return false;
  /* The entry goes behind the last one in use: with head 3 and count 2 the slot is 5 % 4 = 1. */
  queue[(uint8_t)(queue_head + queue_count) % QUEUE_LENGTH] = t;
  ++queue_count;
  return true;
}

static __monitor struct transfer *queue_front(void)
{
  return queue_count ? queue[queue_head] : NULL;
}

/* The queue must not be empty, since the unsigned count would wrap from 0 to 255. The handler
   makes sure of this by returning early when there is no front entry. */
static void queue_pop(void)
{
  __istate_t saved = __get_interrupt_state();
  __disable_interrupt();
  queue_head = (uint8_t)((queue_head + 1u) % QUEUE_LENGTH);
  --queue_count;
  __set_interrupt_state(saved);
}

static void log_error(uint8_t code)
{
  error_log[error_index] = code;
  error_index = (uint8_t)((error_index + 1u) & 7u);
}

uint8_t last_error(void)
{
  /* When the index has just wrapped to 0, subtracting one and masking gives 7, the slot written
     last. */
  return error_log[(uint8_t)(error_index - 1u) & 7u];
}

static void start_next(void)
{
  if (queue_front() == NULL) {
    state = IDLE;
    return;
  }
  position = 0;
  state = START_SENT;
  /* Acknowledging is turned on again for each transfer because a read switches it off before its
     last byte. */
  I2C->CR2.bits.ACK = 1;
  I2C->CR2.bits.START = 1;
  I2C->ITR = 0x07;
}

static void finish(bool ok)
{
  struct transfer *t = queue_front();
  I2C->CR2.bits.STOP = 1;
  /* The state still names the step that failed here; start_next overwrites it later. */
  if (!ok)
    log_error((uint8_t)state);
  else
    ++completed;
  /* The entry is popped before the callback so that the callback finds a free slot and may queue
     the same descriptor again. The state is not yet IDLE at that point, and start_next below picks
     up whatever was pushed. */
  queue_pop();
  if (t && t->finished)
    t->finished(t, ok);
  start_next();
}

#pragma vector = 21
__interrupt void i2c_event(void)
{
  struct transfer *t = queue_front();
  i2c_sr1_t status;
  /* One snapshot serves all the tests below, so they agree on a single moment. */
  status.byte = I2C->SR1.byte;
  if (t == NULL) {
    I2C->ITR = 0;
    return;
  }
  switch (state) {
  case START_SENT:
    if (status.bits.SB) {
      /* The 7-bit address sits above the direction bit: 0x48 for a read becomes 0x91. */
      I2C->DR = (uint8_t)(t->address << 1 | t->read);
      state = ADDRESS_SENT;
    }
    break;
  case ADDRESS_SENT:
    /* Reading SR3 after SR1 is what clears the address flag in the hardware, so the discarded read
       must stay. */
    if (status.bits.ADDR) {
      (void)I2C->SR3;
      state = t->read ? READING : WRITING;
      /* A one-byte read has no earlier byte at which to stop acknowledging, so it is done here. */
      if (t->read && t->length == 1)
        I2C->CR2.bits.ACK = 0;
    }
    break;
  case WRITING:
    if (status.bits.TXE) {
      /* Once the data runs out, the stop waits for BTF, so the last byte has left the shift
         register first. */
      if (position < t->length)
        I2C->DR = t->data[position++];
      else if (status.bits.BTF)
        finish(true);
    }
    break;
  case READING:
    if (status.bits.RXNE) {
      t->data[position++] = I2C->DR;
      /* With one byte still to come, acknowledging stops so that the sender ends after it. For two
         bytes this happens after the first. */
      if (position + 1 == t->length)
        I2C->CR2.bits.ACK = 0;
      if (position == t->length)
        finish(true);
    }
    break;
  default:
    finish(false);
    break;
  }
}

static volatile bool sensor_ready;
static uint8_t sensor_bytes[2];

static void sensor_done(struct transfer *t, bool ok)
{
  (void)t;
  sensor_ready = ok;
}

int main(void)
{
  static struct transfer read_sensor = { 0x48, sensor_bytes, sizeof sensor_bytes, true, sensor_done };
  I2C->CR1.bits.PE = 0;
  I2C->FREQR = 16;
  I2C->CCRL = 0x50;
  I2C->CCRH = 0;
  I2C->TRISER = 17;
  I2C->CR1.byte |= 0x01;
  __enable_interrupt();
  for (;;) {
    /* If a transfer is already running, pushing is enough, because finish starts the next entry
       itself. */
    if (queue_push(&read_sensor) && state == IDLE)
      start_next();
    while (!sensor_ready) {
    }
    sensor_ready = false;
    /* The first byte is the high one and the low four bits are dropped, leaving sixteenths of a
       degree: 0x19, 0x00 gives 400, or 25 degrees. */
    int16_t celsius_x16 = (int16_t)((sensor_bytes[0] << 8 | sensor_bytes[1]) >> 4);
    if (celsius_x16 > 50 * 16)
      log_error(0xEE);
  }
}
