// C++ loops and jumps: a for-init declaration lives in a scope of its own that ends with the
// loop (its name is unknown after it and may not be declared again in the body, 779; an outer
// name of the same spelling is only hidden, its use after the loop draws 780); a body that is
// no block still gets a scope; labels, gotos, break and continue in C++ bodies with their object
// lifetimes: a jump past a scalar's initialization is 546, a label defined twice 247, a missing one 114.
// The first run has errors, so no body is lowered and every body is read to the end of the
// unit; the second, without them, must get through its first body into the lowering.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ -DWITH_ERRORS %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.clean 2>&1 || true
// RUN: FileCheck --check-prefix=CLEAN --input-file=%t.clean %s

// CLEAN-NOT: {{Error|Warning}}[
// CLEAN-NOT: [Front end]: {{(for_statement|for_init_statement|statement|goto_statement|define_compiler_label|fixup_curr_block_labels_and_gotos|terminate_curr_block_object_lifetime|common_object_lifetime|innermost_block_object_lifetime|pop_object_lifetime|pop_scope|push_object_lifetime|record_for_init_hidings).*}}

#ifdef WITH_ERRORS
int after(int b) { for (int i = 0; i < b; ) return i; return i; }
// CHECK: loops-and-jumps.cpp",17  Error[Pe020]: identifier "i" is undefined
int again(int b) { for (int i = 0; i < b; ) { int i = 2; return i; } return 0; }
// CHECK: loops-and-jumps.cpp",19  Error[Pe779]: "i", declared in for-loop initialization, may not be redeclared in this scope
int again_unbraced(int b) { for (int i = 0; i < b; ) int i = 2; return 0; }
// CHECK: loops-and-jumps.cpp",21  Error[Pe779]: "i", declared in for-loop initialization, may not be redeclared in this scope
int body_scope(int b) { while (b) int k = 1; return k; }
// CHECK: loops-and-jumps.cpp",23  Error[Pe020]: identifier "k" is undefined
int past(int b) { goto l; { int i = 1; l: return i; } }
// CHECK: loops-and-jumps.cpp",25  Warning[Pe185]: dynamic initialization in unreachable code
// CHECK: loops-and-jumps.cpp",25  Warning[Pe546]: transfer of control bypasses initialization of:
// CHECK-NEXT: variable "i" (declared at line 25 of
int into_loop(int b) { goto l; for (int i = 0; i < b; ) { l: return i; } }
// CHECK: loops-and-jumps.cpp",29  Warning[Pe546]: transfer of control bypasses initialization of:
// CHECK-NEXT: variable "i" (declared at line 29 of
int twice(int b) { l: ; l: return b; }
// CHECK: loops-and-jumps.cpp",32  Error[Pe247]: label "l" has already been defined (at line 32)
// CHECK: loops-and-jumps.cpp",32  Warning[Pe177]: label "l" was declared but never referenced
int missing(int b) { if (b) goto m; return b; }
// CHECK: loops-and-jumps.cpp",35  Error[Pe114]: label "m" was referenced but not defined
#endif

int nested(int b) {
  int r = 0;
top:
  for (int i = 0; i < b; ) {
    { inner: if (r) goto inner; }
    while (b) { if (r) break; if (b) continue; goto top; }
    do { if (b) continue; } while (r);
    if (b) goto done;
  }
  { int q = 1; again: if (q) goto again; }
  { { deep: ; } if (b) goto deep; }
done:
  return r;
}
int outer_name(int b) { int i = 5; for (int i = 0; i < b; ) return i; return i; }
// CHECK: loops-and-jumps.cpp",[[@LINE-1]]  Warning[Pe780]: reference is to variable "i" (declared at line [[@LINE-1]]) -- under old for-init scoping rules it would have been variable "i" (declared at line [[@LINE-1]])
// CLEAN: loops-and-jumps.cpp",[[@LINE-2]]  Warning[Pe780]
// CLEAN-NOT: {{Error|Warning}}[
// CLEAN-NOT: [Front end]:
int loops(int b) { for (int i = 0; i < b; ) for (int j = 0; j < b; ) return j; return 0; }
int sum(int b) { int c = 0; for (int i = 0; i < 3; ++i) c += i; return c; }
int choose(int b) { switch (b) { case 1: return 2; default: break; } while (b) { if (b > 2) break; --b; } return b; }
// CHECK: Errors: 6
