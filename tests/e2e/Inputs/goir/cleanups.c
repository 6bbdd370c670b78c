/* Additions of zero to an address, and a cast that makes the data behind a plain pointer
   volatile: both of its reads stay. */
struct bits { unsigned char a : 1, b : 1, c : 6; };
struct regs { unsigned char control; unsigned char data; };

struct bits g = {0, 0, 5};
struct regs device = {1, 2};
volatile struct regs *registers = &device;

void set_b(void) { g.b = 1; }
void write_control(unsigned char v) { registers->control = v; }
unsigned char read_twice(unsigned char *p) {
  unsigned char first = *(volatile unsigned char *)p;
  unsigned char second = *(volatile unsigned char *)p;
  return first + second;
}

int main(void) {
  set_b();
  write_control(9);
  return g.b + device.control + read_twice(&device.data);
}
