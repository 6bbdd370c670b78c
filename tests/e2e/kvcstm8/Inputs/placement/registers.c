#include "stm8-ports.h"

/* A redeclaration may repeat the placement or leave it out. */
extern volatile unsigned char PA_ODR @ 0x5000;
extern volatile unsigned char PA_IDR;

/* Variables and routines placed in named segments. */
int calibration @ "EEPROM_DATA";
void reset_handler(void) @ "INTVEC_CODE";
void reset_handler(void) @ "INTVEC_CODE";

typedef char one_byte_union[sizeof(port_odr) == 1 ? 1 : -1];

void reset_handler(void) {
  static unsigned char shadow @ 0x0100;
  PA_DDR = 0xFF;
  PB_ODR.bits.ODR3 = 1;
  shadow = PA_IDR;
  CLK_REGS[2] = shadow;
  if (TIM1_CNTR > 100) PA_ODR = PB_ODR.byte;
}

int main(void) {
  reset_handler();
  return calibration;
}
