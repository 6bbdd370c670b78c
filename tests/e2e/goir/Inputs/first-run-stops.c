/* Runs that stop, main calling the one CASE names: the unit's own faults first, then stops at
   what lies outside the unit. */
struct block { unsigned char control, status, data; };
#define REGISTERS ((volatile struct block *)0x5230)

int table[3];
extern int elsewhere;
int routine_elsewhere(int);

int past_end(void) {
  int sum = 0;
  for (int i = 0; i <= 3; i++) sum += table[i];
  return sum;
}
int null_member(void) { return ((struct block *)0)->data; }
int null_through_local(void) {
  struct block *p = 0;
  return p->data;
}

int fixed_register(void) {
  REGISTERS->control = 1;
  return REGISTERS->status;
}
int fixed_routine(void) {
  ((void (*)(void))0x8000)();
  return 0;
}
int undefined_variable(void) { return elsewhere; }
int undefined_routine(void) { return routine_elsewhere(1); }

int main(void) { return CASE(); }
