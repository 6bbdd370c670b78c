/* Longs added, subtracted, combined by AND, OR and XOR, shifted and kept in the frame, as speed
   code does them inline: a CRC table loop, constants whose bytes are all zeros or all ones,
   masks tested against zero, shifts by one, two and whole bytes (of longs in registers and in
   memory), and longs read back from a frame larger than the short stack reach. main folds
   every result into one word. */
#ifndef U32
#define U32 unsigned long
#define S32 long
#endif
typedef U32 u32;
typedef S32 s32;

u32 table[16];

void make_table(void) {
  const u32 poly = 0xEDB88320u;
  int i, j;
  for (i = 0; i < 16; i++) {
    u32 crc = (u32)i;
    for (j = 8; j > 0; j--) crc = (crc & 1) ? (crc >> 1) ^ poly : crc >> 1;
    table[i] = crc;
  }
}

u32 mix(u32 a, u32 b, u32 c) {
  u32 r = (a & b) | (~a & c);
  r ^= (a | 0xFF0000FFu) & (b ^ 0x00FFFF00u);
  r += (c & 0x0000FFFFu) ^ (a | 0x80000000u);
  r -= (b >> 16) + 1u;
  r += a - c - 0x00010000u;
  if (a & 0x00010080u) r ^= 0x11u;
  if ((b & 0xFF000000u) == 0) r ^= 0x2200u;
  return r ^ (b >> 2) ^ (c << 1) ^ (a >> 8) ^ (b << 16) ^ (u32)((s32)c >> 24);
}

u32 far_slot(u32 seed) {
  volatile u32 pad[70];
  u32 keep[4];
  int i;
  for (i = 0; i < 4; i++) keep[i] = seed ^ ((u32)i << 9);
  for (i = 0; i < 70; i++) pad[i] = (u32)i;
  return keep[0] ^ keep[3] ^ (keep[1] & keep[2]) ^ pad[69];
}

u32 wide = 0x89ABCDEFu;
s32 bytes_of(const u32 *p) {
  return (s32)((wide >> 8) ^ (*p << 16) ^ (wide << 24) ^ (u32)((s32)*p >> 8) ^ (u32)((s32)wide >> 24));
}

int main(void) {
  u32 sum = 0;
  int i;
  make_table();
  for (i = 0; i < 16; i++) sum = (sum << 1 | sum >> 31) ^ table[i];
  sum ^= mix(0x12345678u, 0x9ABCDEF0u, 0x0F1E2D3Cu);
  sum ^= mix(0xFFFFFFFFu, 0u, 0x80000001u);
  sum ^= far_slot(0xCAFEBABEu);
  sum += (u32)bytes_of(&table[3]);
  return (int)(sum ^ (sum >> 16));
}
