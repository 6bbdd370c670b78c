// A pointer to a pointer is a data pointer of its own size, however the pointed-to pointer
// type was reached: written in a declarator, taken from an element of an array of pointers,
// or as the address of a pointer variable. Each array bound below is 1 only when it holds.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

long *table[4][2];
long *single;
int pointer_sizes[sizeof(long *) == 2 && sizeof(long **) == 2 && sizeof(long ***) == 2 ? 1 : -1];
int element_addresses[sizeof(&table[1][0]) == sizeof(long **) ? 1 : -1];

long **from_element = &table[3][0];
long **from_row = table[1];
long **from_variable = &single;
long ***three_levels = &from_row;

long **pick(int first, void *anything) {
  long **chosen;
  chosen = first ? table[0] : anything;
  return chosen;
}
// CHECK: Errors: none
