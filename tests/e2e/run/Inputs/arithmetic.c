/* Small functions of byte, word and long arithmetic, one per CASE; main returns the value the
   host's C gives (checked in arithmetic.test). */
#if CASE == 1
unsigned char f(unsigned char a, unsigned char b) { return a + b; }
/* The sum 300 does not fit the byte result, so 44 comes back. */
int main(void) { return f(200, 100); }
#elif CASE == 2
unsigned int f(unsigned int a) { return a & 0x1234; }
int main(void) { return f(0xFF0F); }
#elif CASE == 3
unsigned int f(unsigned int a, unsigned char n) { return a >> n; }
int main(void) { return f(0xF000, 5); }
#elif CASE == 4
int f(int a) { return a >> 3; }
/* The shift has to copy the sign bit down: -200 gives -25. */
int main(void) { return f(-200); }
#elif CASE == 5
unsigned long f(unsigned long a) { return a << 5; }
int main(void) { return (int)f(0x12345u); }
#elif CASE == 6
unsigned long f(unsigned long a, unsigned long b) { return a / b; }
/* The quotient 142857 is 0x22E09; with a 16-bit int the cast keeps 0x2E09. */
int main(void) { return (int)f(1000000u, 7u); }
#elif CASE == 7
unsigned long f(unsigned long a) { return a % 1000u; }
int main(void) { return (int)f(1234567u); }
#elif CASE == 8
unsigned long f(unsigned long a) { return 100000u / a; }
int main(void) { return (int)f(7u); }
#elif CASE == 9
unsigned char f(unsigned int a) { return (unsigned char)a; }
int main(void) { return f(0x1234); }
#elif CASE == 10
unsigned long f(unsigned long a) { return a + 1; }
/* Adding one carries out of the low word, giving 0x20000; the shift brings that carry down as
   0x200. */
int main(void) { return (int)(f(0x1FFFFu) >> 8); }
#elif CASE == 11
/* The product is formed first, then exclusive-ored with b. */
unsigned long f(unsigned long a, unsigned long b) { return a * b ^ b; }
int main(void) { return (int)f(1234u, 789u); }
#elif CASE == 12
unsigned char f(unsigned char a, unsigned char n) { return a << n; }
int main(void) { return f(3, 4); }
#elif CASE == 13
long f(signed char a) { return a; }
int main(void) { return (int)(f(-5) >> 8); }
#elif CASE == 14
long f(int a) { return a; }
/* The upper word is -1 only when the sign was extended, so the sum is -301. */
int main(void) { return (int)(f(-300) >> 16) + (int)f(-300); }
#elif CASE == 15
long f(long a) { return -a; }
int main(void) { return (int)(f(0x12345) >> 8); }
#elif CASE == 16
unsigned long f(unsigned long a) { return ~a; }
/* The complement is 0xEDCBA987; the shift drops 0x87 and a 16-bit int keeps 0xCBA9. */
int main(void) { return (int)(f(0x12345678u) >> 8); }
#endif
