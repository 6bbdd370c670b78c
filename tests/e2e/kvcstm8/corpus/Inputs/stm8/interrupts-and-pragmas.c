/* Interrupt handlers bound to vectors with #pragma vector, object attributes (__root,
   __no_init), #pragma location, data_alignment, required, pack, type_attribute and
   object_attribute, inline and optimize on single functions, diagnostics switched per
   message, and the interrupt intrinsics declared as a device's intrinsics header does. */
__intrinsic void __enable_interrupt(void);
__intrinsic void __disable_interrupt(void);
__intrinsic void __no_operation(void);

#pragma location = 0x0100
__no_init unsigned char shared_buffer[16];

#pragma data_alignment = 2
static unsigned char aligned_bytes[6];

static volatile unsigned short ticks;

#pragma vector = 15
__interrupt void timer2_overflow(void)
{
  ++ticks;
}

#pragma vector = 0x19, 0x1A
__interrupt static void uart_handler(void)
{
  shared_buffer[0] = aligned_bytes[1];
}

__root const unsigned char version[] = { 1, 2 };

#pragma required = version
static int uses_version;

#pragma pack(push, 1)
struct frame { unsigned char kind; unsigned short length; unsigned long stamp; };
#pragma pack(pop)

#pragma type_attribute = __interrupt
void spare_handler(void) { }

#pragma object_attribute = __no_init
static unsigned char scratch[8];

#pragma inline = forced
static unsigned char low(unsigned short v) { return (unsigned char)v; }

#pragma optimize = size
static void wait(unsigned short n)
{
  while (n--)
    __no_operation();
}

#pragma diag_suppress = Pe177
static int never_used;
#pragma diag_default = Pe177

int main(void)
{
  __disable_interrupt();
  struct frame f = { 1, sizeof(struct frame), 0 };
  scratch[0] = low(f.length);
  __enable_interrupt();
  wait(10);
  uses_version = version[0];
  return ticks + scratch[0] + (sizeof(struct frame) == 7 ? 0 : 1);
}
