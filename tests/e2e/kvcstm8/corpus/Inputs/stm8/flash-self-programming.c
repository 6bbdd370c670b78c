/* In-application programming of the data and program memories: the flash control block as a
   structure of placed registers with bit-field views, the unlock sequences, a block write
   routine kept in RAM with __ramfunc, the image checksum walked with the segment operators,
   a __no_init staging buffer aligned for block writes, an __eeprom settings record updated
   only when it changed, and the watchdog refreshed from a timer interrupt. */
#include <stdint.h>
#include <stdbool.h>
#include <stddef.h>

/* Checks, updates and reads back non-volatile memory, then folds the code segment into a 16-bit
   sum. Settings are copied to RAM and trusted or rewritten by comparing their magic and CRC, while
   a program block is staged in RAM, unlocked, written with interrupts off and locked again. Both
   write paths unlock just before writing and lock straight after. The programming flag is shared
   with the timer handler, which holds back the watchdog refresh while the flag is set. */
typedef unsigned char __istate_t;

__intrinsic void __enable_interrupt(void);
__intrinsic void __disable_interrupt(void);
__intrinsic void __no_operation(void);
__intrinsic __istate_t __get_interrupt_state(void);
__intrinsic void __set_interrupt_state(__istate_t state);

typedef union {
  uint8_t byte;
  struct {
    uint8_t fix : 1;
    uint8_t ie : 1;
    uint8_t ahalt : 1;
    uint8_t halt : 1;
    uint8_t : 4;
  } bits;
} flash_cr1_t;

typedef union {
  uint8_t byte;
  struct {
    uint8_t prg : 1;
    uint8_t : 3;
    uint8_t fprg : 1;
    uint8_t erase : 1;
    uint8_t word : 1;
    uint8_t opt : 1;
  } bits;
} flash_cr2_t;

typedef union {
  uint8_t byte;
  struct {
    uint8_t wr_pg_dis : 1;
    uint8_t pul : 1;
    uint8_t eop : 1;
    uint8_t dul : 1;
    uint8_t : 2;
    uint8_t hvoff : 1;
    uint8_t : 1;
  } bits;
} flash_iapsr_t;

__no_init volatile flash_cr1_t FLASH_CR1 @ 0x505A;
__no_init volatile flash_cr2_t FLASH_CR2 @ 0x505B;
__no_init volatile uint8_t FLASH_NCR2 @ 0x505C;
__no_init volatile uint8_t FLASH_PUKR @ 0x5062;
__no_init volatile flash_iapsr_t FLASH_IAPSR @ 0x505F;
__no_init volatile uint8_t FLASH_DUKR @ 0x5064;
__no_init volatile uint8_t IWDG_KR @ 0x50E0;
__no_init volatile uint8_t TIM4_SR @ 0x5344;

#define BLOCK_SIZE 64u
#define KEY_1 0x56u
#define KEY_2 0xAEu
#define IWDG_REFRESH 0xAAu

#pragma segment = "CODE"
#pragma segment = "EEPROM_SETTINGS"

#pragma data_alignment = 4
/* Has no defined contents until program_block fills all 64 bytes, which it does on each write. */
static __no_init uint8_t staging[BLOCK_SIZE];

typedef struct {
  uint16_t magic;
  uint8_t brightness;
  uint8_t contrast;
  int16_t offset;
  uint16_t crc;
} settings_t;

#pragma location = "EEPROM_SETTINGS"
static __eeprom __no_init settings_t stored;

static __tiny volatile uint8_t watchdog_ticks;
static __tiny bool programming;

static uint16_t crc16_update(uint16_t crc, uint8_t data)
{
  /* The data byte enters at the top because the CRC runs most significant bit first. Starting from
     crc 0 with data 0x01, seven shifts give 0x8000 and the eighth drops that bit and leaves
     0x1021. */
  crc ^= (uint16_t)data << 8;
  for (uint8_t bit = 0; bit < 8; ++bit)
    crc = (crc & 0x8000u) ? (uint16_t)((crc << 1) ^ 0x1021u) : (uint16_t)(crc << 1);
  return crc;
}

static uint16_t crc16_of(const void *p, size_t n)
{
  const uint8_t *bytes = (const uint8_t *)p;
  /* With n equal to 0 this start value is returned unchanged. */
  uint16_t crc = 0xFFFFu;
  while (n--)
    crc = crc16_update(crc, *bytes++);
  return crc;
}

static uint16_t image_checksum(void)
{
  const uint8_t __far *p = (const uint8_t __far *)__segment_begin("CODE");
  /* The size is held in 32 bits so that a segment of 64 KB or more is still counted, while the sum
     simply wraps modulo 65536. */
  uint32_t size = __segment_size("CODE");
  uint16_t sum = 0;
  while (size--)
    sum = (uint16_t)(sum + *p++);
  return sum;
}

static bool unlock_program_memory(void)
{
  /* The two keys must arrive in this order; the data memory takes the same two in the opposite
     order. The unlock bit is then polled up to 100 times. */
  FLASH_PUKR = KEY_1;
  FLASH_PUKR = KEY_2;
  for (uint8_t tries = 0; tries < 100; ++tries)
    if (FLASH_IAPSR.bits.pul)
      return true;
  return false;
}

static bool unlock_data_memory(void)
{
  FLASH_DUKR = KEY_2;
  FLASH_DUKR = KEY_1;
  return FLASH_IAPSR.bits.dul != 0;
}

static void lock_memories(void)
{
  /* Both unlock bits are cleared in a copy and written back at once, so either kind of writer can
     call this. */
  flash_iapsr_t s = FLASH_IAPSR;
  s.bits.pul = 0;
  s.bits.dul = 0;
  FLASH_IAPSR = s;
}

/* The program memory cannot be read while a block is written, so this routine and what it
   touches must be in RAM. */
__ramfunc static bool write_block(uint8_t __far *dest, const uint8_t *src)
{
  /* The second register takes the bitwise complement of the first, 0xFE for 0x01, and both must be
     set before the first byte is stored. */
  FLASH_CR2.byte = 0x01;
  FLASH_NCR2 = 0xFE;
  for (uint8_t i = 0; i < BLOCK_SIZE; ++i)
    dest[i] = src[i];
  while (!FLASH_IAPSR.bits.eop && !FLASH_IAPSR.bits.wr_pg_dis)
    __no_operation();
  return !FLASH_IAPSR.bits.wr_pg_dis;
}

/* Writes exactly one block. The address must be a multiple of 64, as 0x9FC0 is (639 * 64), and a
   shorter input is padded with 0xFF, so a 4-byte patch also writes 60 filler bytes. */
bool program_block(uint32_t address, const uint8_t *data, size_t length)
{
  if (address % BLOCK_SIZE != 0 || length > BLOCK_SIZE)
    return false;
  for (size_t i = 0; i < BLOCK_SIZE; ++i)
    staging[i] = i < length ? data[i] : 0xFF;
  if (!unlock_program_memory())
    return false;
  programming = true;
  /* Saving the state, rather than enabling interrupts afterwards, keeps them off for a caller that
     had already disabled them. */
  __istate_t state = __get_interrupt_state();
  __disable_interrupt();
  bool ok = write_block((uint8_t __far *)address, staging);
  __set_interrupt_state(state);
  programming = false;
  lock_memories();
  return ok;
}

static bool store_settings(const settings_t *s)
{
  settings_t copy = *s;
  /* Whatever CRC the caller passed is replaced. The sum covers the six bytes before the crc field,
     so that field must stay last for new members to be covered. */
  copy.crc = crc16_of(&copy, offsetof(settings_t, crc));
  if (stored.magic == copy.magic && stored.crc == copy.crc)
    return true;
  if (!unlock_data_memory())
    return false;
  stored = copy;
  lock_memories();
  return true;
}

/* The output is written only after the magic and CRC both match, so on failure the caller's values
   stay as they were. */
static bool load_settings(settings_t *out)
{
  settings_t copy = stored;
  if (copy.magic != 0xC0DEu || crc16_of(&copy, offsetof(settings_t, crc)) != copy.crc)
    return false;
  *out = copy;
  return true;
}

#pragma vector = 25
__interrupt void tim4_update(void)
{
  TIM4_SR = 0;
  /* The count keeps rising while programming is set, so a refresh that was held back normally
     happens on the first tick after the flag clears. */
  if (++watchdog_ticks >= 10 && !programming) {
    watchdog_ticks = 0;
    IWDG_KR = IWDG_REFRESH;
  }
}

int main(void)
{
  static const uint8_t patch[] = { 0x81, 0x9D, 0x9D, 0x81 };
  settings_t s = { 0xC0DEu, 7, 12, -3, 0 };
  __enable_interrupt();
  if (!load_settings(&s))
    s.brightness = 5;
  FLASH_CR1.bits.ie = 0;
  /* The program block is attempted only if the settings were stored or already matched. */
  bool ok = store_settings(&s) && program_block(0x9FC0u, patch, sizeof patch);
  /* The mask keeps a successful result within 0 to 127, distinct from -1. */
  return ok ? (int)(image_checksum() & 0x7F) : -1;
}
