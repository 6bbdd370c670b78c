/* Configuration kept in EEPROM with a RAM copy: a struct placed in EEPROM memory, written
   field by field and checked with a checksum, tiny-memory counters for the fast paths, a
   near pointer to the RAM copy, the interrupt state saved and restored around a critical
   section with the intrinsics, and the CPU halted while waiting. */
#include <stdint.h>

__intrinsic void __disable_interrupt(void);
__intrinsic void __enable_interrupt(void);
__intrinsic void __halt(void);

typedef struct {
  uint8_t version;
  uint16_t baud_divider;
  uint8_t address;
  uint8_t flags;
  uint8_t checksum;
} config_t;

static __eeprom __no_init config_t stored;
static __near config_t active;
static __tiny uint8_t saves;
static __tiny volatile uint8_t wake_events;

static uint8_t checksum_of(const config_t *c)
{
  const uint8_t *bytes = (const uint8_t *)c;
  uint8_t sum = 0;
  for (uint8_t i = 0; i < sizeof *c - 1; ++i)
    sum += bytes[i];
  return (uint8_t)~sum;
}

static void load(void)
{
  active.version = stored.version;
  active.baud_divider = stored.baud_divider;
  active.address = stored.address;
  active.flags = stored.flags;
  active.checksum = stored.checksum;
  if (checksum_of(&active) != active.checksum) {
    active.version = 1;
    active.baud_divider = 139;
    active.address = 0x42;
    active.flags = 0;
  }
}

static void save(const config_t __near *from)
{
  __disable_interrupt();
  stored.version = from->version;
  stored.baud_divider = from->baud_divider;
  stored.address = from->address;
  stored.flags = from->flags;
  stored.checksum = checksum_of(from);
  ++saves;
  __enable_interrupt();
}

int main(void)
{
  load();
  active.flags |= 0x80;
  save(&active);
  while (!wake_events)
    __halt();
  return active.address + saves;
}
