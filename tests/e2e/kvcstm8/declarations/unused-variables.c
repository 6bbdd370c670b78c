// Variables that expressions set or read are referenced, whether or not they were initialized
// and whichever statement uses them; one never used draws 177, one only assigned 550.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Warning[ --implicit-check-not=Error[ %s

int g(void);
int assigned_then_read(void) { int i; i = g(); return i; }
int loop_counter(void) { int j; int s = 0; for (j = 0; j < 3; j++) s += j; return s; }
int counted_in_while(void) { int k; k = 3; while (k) k--; return 0; }
int address_taken(void) { int a; int *p = &a; *p = 1; return *p; }
int element_read(void) { int e[2]; e[0] = 1; return e[0]; }
static int file_static_read;
int reads_static(void) { return file_static_read; }
static int set_through_block_extern;
int block_extern(void) { extern int set_through_block_extern; set_through_block_extern = 1; return 0; }
// The pointer a step yields is read from the variable, whatever the store through it does.
void copy(char *to, const char *from) { char *d = to; while ((*d++ = *from++) != 0) {} }
void fill(char *to) { char *d = to; *d++ = 1; *++d = 2; }

int never_used(void) { int u; return 0; }
// CHECK: unused-variables.c",20  Warning[Pe177]: variable "u" was declared but never referenced
int only_assigned(void) { int w; w = 1; return 0; }
// CHECK: unused-variables.c",22  Warning[Pe550]: variable "w" was set but never used
void repointed(char *to, char **pp) { char *d = to; *(*pp)++ = 0; d = *pp; }
// CHECK: unused-variables.c",24  Warning[Pe550]: variable "d" was set but never used
static int file_static_unused;
// CHECK: unused-variables.c",14  Warning[Pe550]: variable "set_through_block_extern" was set but never used
// CHECK: unused-variables.c",26  Warning[Pe177]: variable "file_static_unused" was declared but never referenced
// CHECK: Errors: none
