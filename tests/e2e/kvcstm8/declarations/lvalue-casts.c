// GNU C's casts of lvalues (--enable_lvalue_casts) between types of one layout: the object is
// stored, stepped and updated in place as the cast's type: ip takes cp's value, cp steps over an
// int (2 bytes), x is added to as unsigned.
// RUN: goirc --enable_lvalue_casts --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out %s

int x;
char *cp;
int *ip;

int f(void) {
  (char *)ip = cp;
  ((int *)cp)++;
  (unsigned)x += 2;
  return 0;
}

// CHECK-LABEL: function f
// CHECK:       expr (store char * var=[[IP:v[0-9]+]] off=0 (conv char ** (varaddr int ** [[IP]])) (load char * var=[[CP:v[0-9]+]]
// CHECK:       expr (postinc int * var=[[CP]] off=0 step=2 (conv int ** (varaddr char ** [[CP]])))
// CHECK:       expr (addas unsigned int var=[[X:v[0-9]+]] off=0 (conv unsigned int * (varaddr int * [[X]])) (const unsigned int 2))
// CHECK:       Errors: none
