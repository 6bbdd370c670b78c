/* Only `spare` is never read without being marked unused. */
int before_name(int x __attribute__((unused)), int spare) { return 0; }
int before_type(__attribute__((unused)) int x, int __attribute__((unused)) y) { return 0; }
int declared_unused(int x __attribute__((unused)));
int declared_unused(int x) { return x; }
int read_anyway(int x __attribute__((unused))) { return x; }
