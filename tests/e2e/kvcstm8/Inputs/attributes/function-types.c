/* What attributes gave a routine reaches its uses: a result that must be used is reported
   where a cast drops it, and a deprecated routine where it is called; a redeclaration without
   the attribute keeps it. */
int result(void) __attribute__((warn_unused_result));
int result(void);
int plain(void);
int old_api(void) __attribute__((deprecated));
void caller(void) {
  (void)result();
  (void)plain();
  (void)old_api();
}
