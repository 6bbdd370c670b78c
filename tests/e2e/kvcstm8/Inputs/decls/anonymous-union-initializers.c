/* Anonymous unions outside structs (an extension) may take an initializer: the object they
   declare is initialized like any union object. */
static union { int word; char bytes[2]; } = { 0x1234 };

int low(void) { return bytes[0] + word; }

int count(void) {
  union { int n; char c; } = { 7 };
  return ++n;
}
