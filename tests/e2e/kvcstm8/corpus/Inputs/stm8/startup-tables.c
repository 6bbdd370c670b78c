/* Start-up code a C program for the device carries itself: a table of initialized-data
   segments copied from their images and of zero segments cleared, each found with the segment
   operators (with a segment type given by #pragma segment), a boot signature kept with __root
   at a fixed address, a shared structure between the boot loader and the application placed
   with #pragma location and kept uninitialized, a fault handler on the trap vector and the
   reset cause read from a placed register. */
#include <stdint.h>
#include <stddef.h>

__intrinsic void __enable_interrupt(void);
__intrinsic void __trap(void);
__intrinsic void __no_operation(void);

#pragma segment = "DATA_I" __near
#pragma segment = "DATA_ID" __far
#pragma segment = "DATA_Z" __near
#pragma segment = "TINY_Z" __tiny

__no_init volatile uint8_t RST_SR @ 0x50B3;
__no_init volatile uint8_t WWDG_CR @ 0x50D1;
__no_init volatile uint8_t PE_ODR @ 0x5014;

struct boot_handoff {
  uint32_t magic;
  uint8_t reset_cause;
  uint8_t boot_count;
  uint16_t last_fault;
};

#pragma location = 0x03F0
__no_init struct boot_handoff handoff;

__root const uint8_t signature[4] @ 0x8080 = { 'K', 'V', 0x01, 0x00 };

#pragma required = signature
static const uint16_t application_version = 0x0104;

typedef void (*init_routine)(void);

struct copy_entry {
  uint8_t __near *dest;
  const uint8_t __far *src;
  size_t size;
};

static uint8_t count_cleared;

static void copy_bytes(uint8_t __near *dest, const uint8_t __far *src, size_t n)
{
  while (n--)
    *dest++ = *src++;
}

static void clear_bytes(uint8_t __near *dest, size_t n)
{
  while (n--)
    *dest++ = 0;
}

static void clear_tiny(uint8_t __tiny *dest, uint8_t n)
{
  while (n--)
    *dest++ = 0;
}

static void init_segments(void)
{
  struct copy_entry copies[1];
  copies[0].dest = (uint8_t __near *)__segment_begin("DATA_I");
  copies[0].src = (const uint8_t __far *)__segment_begin("DATA_ID");
  copies[0].size = __segment_size("DATA_I");
  for (size_t i = 0; i < sizeof copies / sizeof copies[0]; ++i)
    copy_bytes(copies[i].dest, copies[i].src, copies[i].size);
  uint8_t __near *z = (uint8_t __near *)__segment_begin("DATA_Z");
  uint8_t __near *z_end = (uint8_t __near *)__segment_end("DATA_Z");
  clear_bytes(z, (size_t)(z_end - z));
  clear_tiny((uint8_t __tiny *)__segment_begin("TINY_Z"), (uint8_t)__segment_size("TINY_Z"));
  ++count_cleared;
}

enum reset_cause { CAUSE_POWER, CAUSE_WATCHDOG, CAUSE_ILLEGAL_OPCODE, CAUSE_SOFTWARE };

static enum reset_cause read_reset_cause(void)
{
  uint8_t sr = RST_SR;
  RST_SR = sr; /* the flags are cleared by writing them */
  if (sr & 0x04)
    return CAUSE_ILLEGAL_OPCODE;
  if (sr & 0x03)
    return CAUSE_WATCHDOG;
  return sr ? CAUSE_SOFTWARE : CAUSE_POWER;
}

static void led_init(void) { PE_ODR |= 0x80; }
static void clocks_init(void) { __no_operation(); }
static const init_routine init_table[] = { clocks_init, led_init };

#pragma vector = 1
__interrupt void trap_handler(void)
{
  handoff.last_fault = 0xDEAD;
  WWDG_CR = 0x80; /* reset through the window watchdog */
}

int main(void)
{
  if (handoff.magic != 0x4B56424FUL) {
    handoff.magic = 0x4B56424FUL;
    handoff.boot_count = 0;
    handoff.last_fault = 0;
  }
  handoff.reset_cause = (uint8_t)read_reset_cause();
  ++handoff.boot_count;
  init_segments();
  for (size_t i = 0; i < sizeof init_table / sizeof init_table[0]; ++i)
    init_table[i]();
  __enable_interrupt();
  if (handoff.boot_count > 5)
    __trap();
  return application_version + signature[2] + count_cleared;
}
