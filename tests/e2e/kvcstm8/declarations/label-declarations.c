// Labels as declarations: the first definition of a label is where it is declared, so a label
// defined twice and never jumped to is reported unreferenced at its first definition; a GNU
// local label never defined is reported where the block declared it; a label defined with a
// typedef's name breaks the MISRA C rule that typedef names are not reused (a goto alone does
// not define it).
// RUN: not kvcstm8 --NCG --enable_gnu_compatibility --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --misrac2004=5.3 --no_wrap_diagnostics -DMISRA %s > %t.2004 2>&1
// RUN: FileCheck --check-prefix=M2004 --input-file=%t.2004 --implicit-check-not=Pm013 %s
// RUN: not kvcstm8 --NCG --misrac1998=17 --no_wrap_diagnostics -DMISRA %s > %t.1998 2>&1
// RUN: FileCheck --check-prefix=M1998 --input-file=%t.1998 --implicit-check-not=Pm013 %s

#ifndef MISRA
void twice(int n) {
  if (n) {
  first:
    ++n;
  }
first:
  // CHECK: ",[[@LINE-1]]  Error[Pe247]: label "first" has already been defined (at line [[@LINE-4]])
  // CHECK: ",[[@LINE-5]]  Warning[Pe177]: label "first" was declared but never referenced
  --n;
}

void declared_only(void) {
  {
    __label__ never;
    // CHECK: ",[[@LINE-1]]  Error[Pe114]: label "never" was referenced but not defined
  }
}
// CHECK: Errors: 2
#else
typedef int done;
typedef int skipped;

int search(const int *values, int n) {
  int i;
  for (i = 0; i < n; ++i)
    if (values[i] == 0) goto done;
  return -1;
done:
  return i;
}
// M2004: ",[[@LINE-3]]  Error[Pm013]: same name as type "done" (declared at line [[@LINE-11]]) - typedef names shall not be reused (MISRA C 2004 rule 5.3)
// M1998: ",[[@LINE-4]]  Error[Pm013]: same name as type "done" (declared at line [[@LINE-12]]) - typedef names shall not be reused (MISRA C 1998 rule 17)

void jump_only(int n) {
  if (n) goto skipped;
}
#endif
