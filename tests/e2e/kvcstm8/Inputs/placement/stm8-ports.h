/* Port registers of a small STM8 part, written the way device headers place them. */
typedef struct {
  unsigned char ODR0 : 1;
  unsigned char ODR1 : 1;
  unsigned char ODR2 : 1;
  unsigned char ODR3 : 1;
  unsigned char ODR4 : 1;
  unsigned char ODR5 : 1;
  unsigned char ODR6 : 1;
  unsigned char ODR7 : 1;
} port_odr_bits;

typedef union {
  unsigned char byte;
  port_odr_bits bits;
} port_odr;

volatile unsigned char PA_ODR @ 0x5000;
volatile unsigned char PA_IDR @ 0x5001;
volatile unsigned char PA_DDR @ 0x5002;
volatile port_odr PB_ODR @ 0x5005;
volatile unsigned short TIM1_CNTR @ 0x525E;
volatile unsigned char CLK_REGS[16] @ 0x50C0;
