/* A struct in __tiny memory passed by value: its 8-bit address is zero-extended into ?w0 for
   the library's copy onto the stack. main returns 3 + 4 + 0x55 = 0x5C. */
struct S {
  unsigned char a[6];
};
struct S __tiny s;

unsigned char first_and_last(struct S v) { return v.a[0] + v.a[5] + v.a[2]; }

int main(void) {
  s.a[0] = 3;
  s.a[2] = 0x55;
  s.a[5] = 4;
  return first_and_last(s);
}
