/* A GPIO and timer driver in the style of a peripheral library: register blocks as structs
   of volatile bytes laid over fixed addresses through pointer casts, pin masks as an enum,
   mode words decoded into register bits, read-modify-write helpers, a register block
   reached through an array of base addresses, and a busy-wait on a status flag. */
#include <stdint.h>

typedef struct {
  volatile uint8_t ODR;
  volatile uint8_t IDR;
  volatile uint8_t DDR;
  volatile uint8_t CR1;
  volatile uint8_t CR2;
} GPIO_TypeDef;

typedef struct {
  volatile uint8_t CR1;
  volatile uint8_t IER;
  volatile uint8_t SR1;
  volatile uint8_t SR2;
  volatile uint8_t EGR;
  volatile uint8_t CNTRH;
  volatile uint8_t CNTRL;
  volatile uint8_t PSCR;
  volatile uint8_t ARRH;
  volatile uint8_t ARRL;
} TIM4_TypeDef;

#define GPIOA ((GPIO_TypeDef *)0x5000)
#define GPIOB ((GPIO_TypeDef *)0x5005)
#define GPIOC ((GPIO_TypeDef *)0x500A)
#define GPIOD ((GPIO_TypeDef *)0x500F)
#define TIM4 ((TIM4_TypeDef *)0x5340)

#define TIM4_SR1_UIF 0x01u
#define TIM4_CR1_CEN 0x01u

typedef enum {
  GPIO_PIN_0 = 0x01, GPIO_PIN_1 = 0x02, GPIO_PIN_2 = 0x04, GPIO_PIN_3 = 0x08,
  GPIO_PIN_4 = 0x10, GPIO_PIN_5 = 0x20, GPIO_PIN_6 = 0x40, GPIO_PIN_7 = 0x80,
  GPIO_PIN_ALL = 0xFF
} GPIO_Pin_TypeDef;

/* Bit 7: output; bit 6: push-pull or pull-up; bit 5: fast or interrupt; bit 4: initial high. */
typedef enum {
  GPIO_MODE_IN_FL_NO_IT = 0x00,
  GPIO_MODE_IN_PU_NO_IT = 0x40,
  GPIO_MODE_IN_PU_IT = 0x60,
  GPIO_MODE_OUT_PP_LOW_FAST = 0xE0,
  GPIO_MODE_OUT_PP_HIGH_SLOW = 0xD0,
  GPIO_MODE_OUT_OD_LOW_SLOW = 0x80,
} GPIO_Mode_TypeDef;

void GPIO_Init(GPIO_TypeDef *port, GPIO_Pin_TypeDef pins, GPIO_Mode_TypeDef mode)
{
  port->CR2 &= (uint8_t)~pins;
  if (mode & 0x80) {
    if (mode & 0x10)
      port->ODR |= (uint8_t)pins;
    else
      port->ODR &= (uint8_t)~pins;
    port->DDR |= (uint8_t)pins;
  } else {
    port->DDR &= (uint8_t)~pins;
  }
  if (mode & 0x40)
    port->CR1 |= (uint8_t)pins;
  else
    port->CR1 &= (uint8_t)~pins;
  if (mode & 0x20)
    port->CR2 |= (uint8_t)pins;
}

static inline void GPIO_WriteHigh(GPIO_TypeDef *port, GPIO_Pin_TypeDef pins) { port->ODR |= (uint8_t)pins; }
static inline void GPIO_WriteLow(GPIO_TypeDef *port, GPIO_Pin_TypeDef pins) { port->ODR &= (uint8_t)~pins; }
static inline void GPIO_WriteReverse(GPIO_TypeDef *port, GPIO_Pin_TypeDef pins) { port->ODR ^= (uint8_t)pins; }
static inline uint8_t GPIO_ReadInputPin(const GPIO_TypeDef *port, GPIO_Pin_TypeDef pin)
{
  return (uint8_t)(port->IDR & (uint8_t)pin);
}

static GPIO_TypeDef *const ports[] = { GPIOA, GPIOB, GPIOC, GPIOD };

static void TIM4_Start(uint8_t prescaler_shift, uint8_t period)
{
  TIM4->CR1 = 0;
  TIM4->PSCR = (uint8_t)(prescaler_shift & 0x07u);
  TIM4->ARRL = period;
  TIM4->EGR = 0x01;
  TIM4->SR1 = (uint8_t)~TIM4_SR1_UIF;
  TIM4->CR1 |= TIM4_CR1_CEN;
}

static void delay_ticks(uint16_t ticks)
{
  while (ticks--) {
    while ((TIM4->SR1 & TIM4_SR1_UIF) == 0)
      ;
    TIM4->SR1 = (uint8_t)~TIM4_SR1_UIF;
  }
}

int main(void)
{
  GPIO_Init(GPIOD, GPIO_PIN_0 | GPIO_PIN_3, GPIO_MODE_OUT_PP_LOW_FAST);
  GPIO_Init(GPIOB, GPIO_PIN_7, GPIO_MODE_IN_PU_NO_IT);
  TIM4_Start(7, 124);
  for (uint8_t round = 0;; ++round) {
    GPIO_TypeDef *led_port = ports[round & 3u];
    if (GPIO_ReadInputPin(GPIOB, GPIO_PIN_7))
      GPIO_WriteReverse(GPIOD, GPIO_PIN_0);
    else
      GPIO_WriteLow(GPIOD, GPIO_PIN_0);
    GPIO_WriteHigh(led_port, GPIO_PIN_3);
    delay_ticks(100);
  }
}
