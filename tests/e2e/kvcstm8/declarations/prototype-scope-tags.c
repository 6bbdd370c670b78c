// A struct, union or enum tag declared in a prototype's parameter list is not visible outside
// it: warning 231 for each named one (defined or only declared), none for an unnamed one.
// Before, nothing was said.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s -o %t.o > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

void defines(struct tag { int a; } *p);
// CHECK: prototype-scope-tags.c",[[@LINE-1]]  Warning[Pe231]: declaration is not visible outside of function
void declares(struct other *p);
// CHECK: prototype-scope-tags.c",[[@LINE-1]]  Warning[Pe231]: declaration is not visible outside of function
void enumerates(enum colour { red, green } c);
// CHECK: prototype-scope-tags.c",[[@LINE-1]]  Warning[Pe231]: declaration is not visible outside of function
void joins(union both { int i; char c; } u);
// CHECK: prototype-scope-tags.c",[[@LINE-1]]  Warning[Pe231]: declaration is not visible outside of function
void unnamed(struct { int b; } *p);
struct known { int k; };
void uses_known(struct known *p);
void definition(struct local { int l; } *p) { (void)p; }
// CHECK: prototype-scope-tags.c",[[@LINE-1]]  Warning[Pe231]: declaration is not visible outside of function
// CHECK: Errors: none
