// File-scope linkage and storage classes of variables and routines, and the forms main may take:
// an extern after a static keeps the internal linkage (a later plain declaration then conflicts),
// a remark that strict mode makes an error; a second definition is accepted in C as a tentative
// one only when it has no initializer, and never in C++ (where the static one is defined too);
// a block's own second declaration is one error and parsing goes on.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --remarks %s > %t.c 2>&1
// RUN: FileCheck --input-file=%t.c --implicit-check-not=Error[ --implicit-check-not=Remark[ --implicit-check-not=Warning[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --remarks --strict %s > %t.strict 2>&1
// RUN: FileCheck --check-prefix=STRICT --input-file=%t.strict --implicit-check-not=Remark[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.cpp 2>&1
// RUN: FileCheck --check-prefix=CPP --input-file=%t.cpp --implicit-check-not=Error[ %s
// RUN: goirc --no_wrap_diagnostics -e -DPLACED %s > %t.placed 2>&1
// RUN: FileCheck --check-prefix=PLACED --input-file=%t.placed --implicit-check-not="data outside" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --remarks -DMAIN_ONE_PARAMETER %s > %t.main1 2>&1
// RUN: FileCheck --check-prefix=MAIN1 --input-file=%t.main1 --implicit-check-not=Remark[ %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --remarks -DMAIN_LONG_COUNT %s > %t.main2 2>&1
// RUN: FileCheck --check-prefix=MAIN2 --input-file=%t.main2 --implicit-check-not=Remark[ %s

#if defined(PLACED)
// A variable placed at an address is a definition there; an extern one is only referred to.
extern int outside;
int placed @ 0x5000;
int read_both(void) { return placed + outside; }
// PLACED: data placed
// PLACED: function read_both
// PLACED: Errors: none
#elif defined(MAIN_ONE_PARAMETER)
int main(int argc);
// MAIN1: linkage-and-storage-classes.c",[[@LINE-1]]  Remark[Pe1817]: nonstandard number of parameters for "main", expected zero or two parameters
// MAIN1: Errors: none
#elif defined(MAIN_LONG_COUNT)
int main(long a, char **b) { return b != 0 && a > 0; }
// MAIN2: linkage-and-storage-classes.c",[[@LINE-1]]  Remark[Pe1816]: nonstandard first parameter "long" of "main", expected "int"
// MAIN2: Errors: none
#else
int tentative;
int tentative;
// CPP: linkage-and-storage-classes.c",[[@LINE-1]]  Error[Pe247]: variable "tentative" has already been defined (at line [[@LINE-2]])

int initialized = 1;
int initialized;
// CPP: linkage-and-storage-classes.c",[[@LINE-1]]  Error[Pe247]: variable "initialized" has already been defined (at line [[@LINE-2]])

static int hidden;
extern int hidden;
int hidden;
// CHECK: linkage-and-storage-classes.c",[[@LINE-1]]  Remark[Pe172]: external/internal linkage conflict with previous declaration
// STRICT: linkage-and-storage-classes.c",[[@LINE-2]]  Error[Pe172]: external/internal linkage conflict with previous declaration
// CPP: linkage-and-storage-classes.c",[[@LINE-3]]  Error[Pe247]: variable "hidden" has already been defined (at line [[@LINE-5]])

#ifndef __cplusplus
auto int automatic;
// CHECK: linkage-and-storage-classes.c",[[@LINE-1]]  Error[Pe149]: a global-scope declaration may not have this storage class
// STRICT: linkage-and-storage-classes.c",[[@LINE-2]]  Error[Pe149]: a global-scope declaration may not have this storage class
#endif

int twice(void) {
  static int helper(void);
  // STRICT: linkage-and-storage-classes.c",[[@LINE-1]]  Error[Pe129]: a block-scope function may only have extern storage class
  // CPP: linkage-and-storage-classes.c",[[@LINE-2]]  Error[Pe129]: a block-scope function may only have extern storage class
  int count = 0;
  int count = 1;
  // CHECK: linkage-and-storage-classes.c",[[@LINE-1]]  Error[Pe101]: "count" has already been declared in the current scope (at line [[@LINE-2]])
  // STRICT: linkage-and-storage-classes.c",[[@LINE-2]]  Error[Pe101]
  // CPP: linkage-and-storage-classes.c",[[@LINE-3]]  Error[Pe101]
  return count + helper() + hidden + tentative + initialized + missing;
  // CHECK: linkage-and-storage-classes.c",[[@LINE-1]]  Error[Pe020]: identifier "missing" is undefined
  // STRICT: linkage-and-storage-classes.c",[[@LINE-2]]  Error[Pe020]
  // CPP: linkage-and-storage-classes.c",[[@LINE-3]]  Error[Pe020]
}

static int helper(void) { return 2; }
// CHECK: Errors: 3
// STRICT: Errors: 5
// CPP: Errors: 6
#endif
