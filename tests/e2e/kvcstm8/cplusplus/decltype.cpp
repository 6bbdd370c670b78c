// decltype in C++0x (and __decltype in GNU C++ without it): a name or member access without parentheses gives the type it was
// declared with (a reference stays one), a call the called function's return type, and any
// other expression its type, a reference to it for an lvalue; the operand is never evaluated.
// After another type specifier it is 84. The array bounds below show the sizes of the types.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++0x %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --enable_gnu_compatibility -DGNU_SPELLING %s > %t.gnu 2>&1
// RUN: FileCheck --check-prefix=GNU --input-file=%t.gnu --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++0x -DVALID_ONLY %s > %t.ir 2>&1
// RUN: FileCheck --check-prefix=IR --input-file=%t.ir %s

struct sample { short raw; long sum; };
sample s;
long total();
int count;
int& alias = count;

#ifdef GNU_SPELLING
__decltype(s.raw) gnu_raw;
extern char gnu_size[sizeof(gnu_raw)];
extern char gnu_size[1];
// GNU: decltype.cpp",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "char gnu_size[2]" (declared at line [[#@LINE-2]])
#else

decltype(s.sum) sum_copy;
decltype(total()) total_copy;
decltype(count + 1u) widened;
decltype((count)) count_ref = count;
decltype(alias) alias_ref = count;
const decltype(s.raw) limit = 7;

// The operand is not evaluated: no call of total() and no store to count.
int probe() {
  decltype(total() + count++) unused = 0;
  alias_ref = 3;
  count_ref = 4;
  return sizeof(unused) + sizeof(sum_copy) + sizeof(total_copy) + sizeof(widened) + sizeof(limit);
}
// IR-LABEL: function _Z5probev
// IR-NOT:     total
// IR:         expr (store long var={{.*}} (const long 0))
// IR-NEXT:    sync
// IR-NEXT:    expr (store int (load int * {{.*}} (varaddr int &* v2)) (const int 3))
// IR-NEXT:    sync
// IR-NEXT:    expr (store int (load int * {{.*}} (varaddr int &* v3)) (const int 4))
// IR:         return (const int 16)

#ifndef VALID_ONLY
extern char raw_size[sizeof(decltype(s.raw))];
extern char raw_size[1];
// CHECK: decltype.cpp",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "char raw_size[2]" (declared at line [[#@LINE-2]])
decltype((count)) unbound;
// CHECK: decltype.cpp",[[@LINE-1]]  Error[Pe252]
unsigned decltype(count) both;
// CHECK: decltype.cpp",[[@LINE-1]]  Error[Pe084]: invalid combination of type specifiers
decltype count_again;
// CHECK: decltype.cpp",[[@LINE-1]]  Error[Pe125]: expected a "("
#endif
#endif
