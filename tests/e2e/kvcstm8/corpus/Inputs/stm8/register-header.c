/* Peripheral registers declared the way STM8 device headers do: uninitialized volatile
   objects placed at fixed addresses with "@", each readable as a whole byte or through a
   bit-field view in an anonymous union, plus 16-bit registers and register macros. */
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

typedef struct {
  unsigned char CEN : 1;
  unsigned char UDIS : 1;
  unsigned char URS : 1;
  unsigned char OPM : 1;
  unsigned char DIR : 1;
  unsigned char CMS : 2;
  unsigned char ARPE : 1;
} timer_cr1_bits;

__no_init volatile union {
  unsigned char PD_ODR;
  port_odr_bits PD_ODR_bit;
} @ 0x500F;

__no_init volatile union {
  unsigned char TIM2_CR1;
  timer_cr1_bits TIM2_CR1_bit;
} @ 0x5300;

__no_init volatile unsigned char PD_DDR @ 0x5011;
__no_init volatile unsigned char PD_CR1 @ 0x5012;
__no_init volatile unsigned short TIM2_ARR @ 0x530F;
__no_init volatile const unsigned char PD_IDR @ 0x5010;

#define CLK_CKDIVR (*(volatile unsigned char *)0x50C6)
#define PD_ODR_ODR0 PD_ODR_bit.ODR0

int main(void)
{
  CLK_CKDIVR = 0;
  PD_DDR |= 0x01;
  PD_CR1 = (unsigned char)(PD_CR1 | 0x01);
  TIM2_ARR = 15999;
  TIM2_CR1_bit.CMS = 2;
  TIM2_CR1_bit.CEN = 1;
  for (;;) {
    PD_ODR_ODR0 = !PD_ODR_ODR0;
    if (PD_IDR & 0x80)
      PD_ODR ^= 0x02;
  }
}
