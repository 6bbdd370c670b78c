/* Attributes that say an entity is meant to stay unreferenced, or must be kept. */
static int unused_variable __attribute__((unused));
static int used_variable __attribute__((used));
static int plain_variable;
static void unused_routine(void) __attribute__((unused));
static void unused_routine(void) {}
static void used_routine(void) __attribute__((used));
static void used_routine(void) {}
static void plain_routine(void) {}
__attribute__((unused)) static int leading_unused;
void locals(void) {
  int unused_local __attribute__((unused));
  int plain_local;
}
