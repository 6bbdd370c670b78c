/* Static data through printf's "...": arrays of file and block scope and a pointer into one
   lie in the default memory for variables, which in the large data model is narrower than
   the data pointer printf reads with va_arg; each address passed widens to it. */
#include "harness.h"

static char file_static[] = "file";
char external[] = "external";
struct named {
  int id;
  char name[7];
};
static struct named member = {7, "member"};

int main(void) {
  static char block_static[] = "block";
  char *tail = external + 5;
  printf("%s %s %s\n", file_static, external, block_static);
  printf("%s %s %d%s\n", file_static + 2, tail, member.id, member.name);
  return 0;
}
