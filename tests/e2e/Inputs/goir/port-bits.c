/* Port bits tested and set through volatile registers. */
#define PORT (*(volatile unsigned char *)0x5000)
#define LATCH (*(volatile unsigned char *)0x5001)

int tested(void) {
  if (PORT & 0x08) return 1;
  return 2;
}
void set(void) { PORT |= 0x08; }
void cleared(void) { PORT &= ~0x08; }
void copied(void) { LATCH = (LATCH & ~0x04) | ((PORT >> 1) & 0x04); }

int main(void) {
  set();
  copied();
  cleared();
  return tested();
}
