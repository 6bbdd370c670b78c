/* Parameters arriving in registers that are never read, in functions whose long arithmetic
   calls the runtime library (in the registers the long parameters arrived in). */
long r = 7;

long times3(long a, long b, char c) { return r * 3; }
long shifted(long a, long b, char c) { return r << 3; }
long halved(long a, long b, char c) { return r / 2 + c; }

int main(void) { return (int)(times3(1, 2, 3) + shifted(4, 5, 6) + halved(7, 8, 9)); }
