// A class local to a routine, with a member function called in the routine.
int run() {
  struct local {
    int value;
    int get() { return value; }
  } item;
  item.value = 1;
  return item.get();
}
