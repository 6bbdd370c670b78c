/* Aliases name their target by its assembler-level name, also one defined later. */
void early(void) __attribute__((alias("late")));
void late(void) {}
void nowhere(void) __attribute__((alias("missing")));
int variable_alias __attribute__((alias("function_target")));
void function_target(void) {}
extern int cycle_a __attribute__((alias("cycle_b")));
extern int cycle_b __attribute__((alias("cycle_a")));
int defined_alias __attribute__((alias("target_int"))) = 1;
int target_int;
static int weakref_alias __attribute__((weakref("undeclared")));
long mismatched __attribute__((alias("target_int")));
