#include "stm8-ports.h"

/* A redeclaration may repeat the placement or leave it out. */
extern volatile unsigned char PA_ODR @ 0x5000;
extern volatile unsigned char PA_IDR;

/* Variables and routines placed in named segments. */
int calibration @ "EEPROM_DATA";
void reset_handler(void) @ "INTVEC_CODE";
void reset_handler(void) @ "INTVEC_CODE";

typedef char one_byte_union[sizeof(port_odr) == 1 ? 1 : -1];

/* A placed address ends before the initializer, whatever expression gives it. */
const unsigned char gain_table[4] @ 0x8100 = {1, 2, 4, 8};
const unsigned int trim @ 0x8000 + 0x104 = 0x1234;
const unsigned char mode @ (sizeof(int) == 2 ? 0x8108 : 0x8109) = 3;

void reset_handler(void) {
  static unsigned char shadow @ 0x0100;
  PA_DDR = 0xFF;
  PB_ODR.bits.ODR3 = 1;
  shadow = PA_IDR;
  CLK_REGS[2] = shadow + gain_table[mode] + (unsigned char)trim;
  if (TIM1_CNTR > 100) PA_ODR = PB_ODR.byte;
}

int main(void) {
  reset_handler();
  return calibration;
}
