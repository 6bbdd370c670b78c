// GNU local labels: "__label__" declarations opening a block name labels of that block only, so
// a macro expanded twice in one function has two labels of one name; a block's second
// declaration of a name is an error; the names leave with their block.
// RUN: goirc --no_wrap_diagnostics --enable_gnu_compatibility %s > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --enable_gnu_compatibility -DBAD %s > %t.bad 2>&1
// RUN: FileCheck --check-prefix=BAD --input-file=%t.bad --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s > %t.std 2>&1
// RUN: FileCheck --check-prefix=STD --input-file=%t.std %s

#define CAPPED(x) ({ __label__ done; int r = (x); if (r > 3) goto done; r *= 2; done: r; })

int twice(int a) { return CAPPED(a) + CAPPED(a + 1); }
// CHECK-LABEL: function twice
// CHECK: jump [[FIRST:L[0-9]+]]; {{.*}} label [[FIRST]];
// CHECK-NOT: label [[FIRST]];
// CHECK: jump [[SECOND:L[0-9]+]]; {{.*}} label [[SECOND]];

int several(int a) {
  __label__ up, down;
  // STD: ",[[@LINE-1]]  Error[Pe020]: identifier "__label__" is undefined
  __label__ out;
  if (a > 0) goto up;
  if (a < 0) goto down;
  goto out;
up:
  return 1;
down:
  return -1;
out:
  return 0;
}
// CHECK-LABEL: function several

// An inner block's local label hides the outer block's of the same name.
int nested(int a) {
  {
    __label__ again;
    {
      __label__ again;
      if (a) goto again;
      a++;
    again:;
    }
    if (a > 2) goto again;
    a--;
  again:;
  }
  return a;
}
// CHECK-LABEL: function nested
// CHECK: jump [[INNER:L[0-9]+]]
// CHECK: label [[INNER]]
// CHECK: jump [[OUTER:L[0-9]+]]
// CHECK: label [[OUTER]]
// CHECK: Errors: none

#ifdef BAD
void repeated(void) {
  {
    __label__ again;
    __label__ again;
    // BAD: ",[[@LINE-1]]  Error[Pe247]: label "again" has already been defined (at line [[@LINE-2]])
  again:
    goto again;
  }
}

void not_a_name(void) {
  __label__ fine, 3;
  // BAD: ",[[@LINE-1]]  Error[Pe040]: expected an identifier
fine:
  goto fine;
}

void outside(void) {
  {
    __label__ inner;
  inner:
    goto inner;
  }
  goto inner;
  // BAD: ",[[@LINE-1]]  Error[Pe114]: label "inner" was referenced but not defined
}
// BAD: Errors: 3
#endif
