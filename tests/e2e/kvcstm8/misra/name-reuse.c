// MISRA C: a name declared in an inner scope does not hide one of an outer scope (2004 rule 5.2,
// 1998 rule 21), and no name is spelt as one of another name space (2004 rule 5.6, 1998 rule
// 12), except a typedef naming its own struct tag. Parameters and typedefs are declared names
// too; fields of one struct share nothing with others. Before, neither rule was checked.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --misrac2004=5.2,5.6 %s > %t.2004 2>&1
// RUN: FileCheck --input-file=%t.2004 --implicit-check-not=Error[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --misrac1998=12,21 %s > %t.1998 2>&1
// RUN: FileCheck --input-file=%t.1998 --implicit-check-not=Error[ %s

int level;
void set(int value) {
  int level;
// CHECK: ",[[@LINE-1]]  Error[Pm017]: symbol hides variable "level" (declared at line [[@LINE-3]])
  level = value;
  (void)level;
}
void shade(int level);
// CHECK: ",[[@LINE-1]]  Error[Pm017]: symbol hides variable "level"

struct node { int next; };
int node;
// CHECK: ",[[@LINE-1]]  Error[Pm010]: same name as struct "node" (declared at line [[@LINE-2]])
typedef struct pair { int first; } pair;
struct other { int next; };
// CHECK: Errors: 3
