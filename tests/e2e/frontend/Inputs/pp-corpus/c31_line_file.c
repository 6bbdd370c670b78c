/* __LINE__ inside a macro is the line of the invocation. */
#define HERE __LINE__
#define WHERE(x) x __LINE__
int a = HERE;
int b = WHERE(
  HERE);
