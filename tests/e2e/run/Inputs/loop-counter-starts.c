/* Loops whose counter is a parameter: at the high levels the loop optimizer reads its start in
   front of the loop to count the trips and to start the pointers it steps. The counter is an
   automatic in __near memory, also in the large data model, whose default data pointers are
   far. */
int a[40];

unsigned from_parameter(int i, int last) {
  unsigned s = 1;
  for (; i < last; i++) s = s * 3 + a[i];
  return s;
}

unsigned down(int n) {
  unsigned s = 2;
  for (; n > 0; n--) s = s * 7 + a[n];
  return s;
}

unsigned stepped(const int* p, int n) {
  unsigned s = 2;
  for (; n > 0; n--) s = s * 7 + *p++;
  return s;
}

int main(void) {
  for (int i = 0; i < 40; i++) a[i] = i * 3 - 7;
  unsigned h = from_parameter(2, 17) + from_parameter(5, 5);
  h = h * 3 + down(12) + down(-3);
  h = h * 3 + stepped(a + 3, 9) + stepped(a, 0);
  return (int)(h & 0x7FFF);
}
