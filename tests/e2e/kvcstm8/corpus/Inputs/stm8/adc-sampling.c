/* ADC sampling under interrupts: registers placed with "@" and bit-field views, a conversion-
   complete handler filling a double buffer, a flag handshake with the main loop, averaging
   with 32-bit sums, a lookup table placed in far memory, and an oversampling loop with the
   interrupt state saved around the buffer swap. */
#include <stdint.h>
#include <stdbool.h>

__intrinsic void __disable_interrupt(void);
__intrinsic void __enable_interrupt(void);

typedef struct {
  uint8_t EOC : 1;
  uint8_t : 5;
  uint8_t AWD : 1;
  uint8_t EOCIE : 1;
} adc_csr_bits;

__no_init volatile union { uint8_t ADC_CSR; adc_csr_bits ADC_CSR_bit; } @ 0x5400;
__no_init volatile uint8_t ADC_CR1 @ 0x5401;
__no_init volatile uint8_t ADC_DRH @ 0x5404;
__no_init volatile uint8_t ADC_DRL @ 0x5405;

#define SAMPLES 8
static uint16_t buffers[2][SAMPLES];
static volatile uint8_t filling;
static volatile uint8_t fill_index;
static volatile bool buffer_ready;

static __far const uint16_t millivolts_per_step[4] = { 3, 5, 13, 26 };

#pragma vector = 0x18
__interrupt void adc_complete(void)
{
  uint16_t value = (uint16_t)((ADC_DRH << 2) | (ADC_DRL & 0x03u));
  ADC_CSR_bit.EOC = 0;
  buffers[filling][fill_index] = value;
  if (++fill_index == SAMPLES) {
    fill_index = 0;
    filling ^= 1u;
    buffer_ready = true;
  }
  ADC_CR1 |= 0x01u;
}

static uint16_t average(const uint16_t *samples)
{
  uint32_t sum = 0;
  for (uint8_t i = 0; i < SAMPLES; ++i)
    sum += samples[i];
  return (uint16_t)((sum + SAMPLES / 2) / SAMPLES);
}

static uint32_t to_millivolts(uint16_t raw, uint8_t range)
{
  return (uint32_t)raw * millivolts_per_step[range & 3u];
}

int main(void)
{
  uint32_t last_mv = 0;
  ADC_CSR_bit.EOCIE = 1;
  ADC_CR1 = 0x01;
  __enable_interrupt();
  for (uint8_t rounds = 0; rounds < 4; ) {
    if (!buffer_ready)
      continue;
    __disable_interrupt();
    const uint16_t *done = buffers[filling ^ 1u];
    buffer_ready = false;
    __enable_interrupt();
    last_mv = to_millivolts(average(done), rounds++);
  }
  return (int)(last_mv & 0x7F);
}
