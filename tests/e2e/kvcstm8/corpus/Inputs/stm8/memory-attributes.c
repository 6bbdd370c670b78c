/* The STM8 data memories: variables in tiny (zero page), near, far and huge memory and in
   EEPROM, pointers into each memory, pointers held in another memory, arrays and structs in
   a memory, and conversions from a smaller memory's pointer to a larger one's. A memory
   keyword before the type specifier places the declared object; after it, it qualifies the
   type, so "unsigned char __tiny *__near p" is a near pointer to a tiny byte. */
struct sample { unsigned char channel; unsigned short value; };

static __tiny unsigned char tick;
static __near unsigned short counter = 100;
static __far unsigned long total;
static __huge unsigned char samples_raw[64];
static __eeprom __no_init unsigned short calibration;
static __near struct sample history[4];

static unsigned char __tiny *__near tiny_cursor = &tick;
static unsigned long __far *far_total = &total;
static unsigned char __huge *huge_cursor = samples_raw;

static unsigned long add_far(unsigned long __far *into, unsigned short value)
{
  *into += value;
  return *into;
}

static unsigned char read_any(const unsigned char __huge *p)
{
  return *p;
}

int main(void)
{
  ++tick;
  *tiny_cursor += 1;
  history[tick & 3].value = counter + calibration;
  add_far(far_total, history[0].value);
  const unsigned char __far *widened = (const unsigned char __far *)&tick;
  huge_cursor[1] = read_any(widened) + read_any(&samples_raw[2]);
  return (int)(sizeof(__tiny char *) + sizeof(__far char *) + sizeof(__huge char *));
}
