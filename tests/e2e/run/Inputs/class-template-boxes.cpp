/* Two instances of one class template: a Box of int and a Box of char, each set and read back;
   main returns 300 + 'x' = 420 (0x01A4) when each instance holds its own type. */
template <class T> struct Box {
  T v;
  T pad;
};

Box<int> a;
Box<char> b;

int main() {
  a.v = 300;
  b.v = 'x';
  a.pad = -1;
  b.pad = -1;
  // A wrong layout shows in the value: each size that differs adds 1000.
  return a.v + b.v + (sizeof(a) == 4 ? 0 : 1000) + (sizeof(b) == 2 ? 0 : 1000);
}
