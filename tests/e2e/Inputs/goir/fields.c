/* Fields read through pointers: register blocks with volatile members, a volatile block of
   plain members, a const volatile array member. */
typedef struct { volatile unsigned char SR; volatile unsigned char DR; } UART_TypeDef;
#define UART1 ((UART_TypeDef *)0x5230)
typedef struct { unsigned char sr, dr; } uart_t;
#define UART2 ((volatile uart_t *)0x5240)
struct S { volatile unsigned char in; int plain[2]; const volatile int status[2]; };

void put(unsigned char c) {
  while (!(UART1->SR & 0x80)) {
  }
  UART1->DR = c;
}
void clear(void) { (void)UART2->dr; }
int poll(struct S *p) { return p->in + p->plain[1] + p->status[1]; }
volatile struct S shared;
int peek(void) { return shared.plain[0]; }
struct Flags { volatile unsigned ready : 1; unsigned mode : 2; } flags;
int ready(void) { return flags.ready; }
void set(void) { flags.ready = 1; flags.mode = 2; }
