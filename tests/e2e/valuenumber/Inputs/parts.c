/* Stores to struct members and array elements, then reads them back where distinct members stay
   apart but run-time indexes may coincide. */
struct pair { int a; int b; };
struct pair global;
int array[4];

int f(int x) {
  struct pair local;
  local.a = 1;
  local.b = 2;
  array[1] = 5;
  global.b = 3;
  return local.a + local.b + array[1] + global.b + x;
}

int k(int i) {
  array[0] = 1;
  array[i] = 2;
  return array[0];
}

int m(int i, int j) {
  array[i] = 7;
  int first = array[i];
  array[j] = 8;
  /* When j equals i this rereads 8 and the sum is 15; otherwise it is 14. */
  return first + array[i];
}
