// C++0x `carries_dependency`: a parameter takes it only in a routine's declaration (1835 in a
// typedef, a pointer's function type, a parameter's, a member pointer), a redeclaration only
// where the earlier declaration had it (1855, for a parameter or the routine); definitions,
// member functions and repeated declarations draw nothing. It stopped as an unbuilt handler.
// RUN: not kvcstm8 --NCG --c++0x --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

void first(int *p [[carries_dependency]]);
void first(int *p [[carries_dependency]]);
void body(int *p [[carries_dependency]]) { (void)p; }
void added(int *p);
void added(int *p [[carries_dependency]]);
// CHECK: carries-dependency.cpp",12  Error[Pe1855]: function "added" previously declared without the carries_dependency attribute
typedef void Handler(int *p [[carries_dependency]]);
// CHECK: carries-dependency.cpp",14  Error[Pe1835]: attribute "carries_dependency" does not apply here
void (*pointer)(int *p [[carries_dependency]]);
// CHECK: carries-dependency.cpp",16  Error[Pe1835]: attribute "carries_dependency" does not apply here
void taking(void (*callback)(int *q [[carries_dependency]]));
// CHECK: carries-dependency.cpp",18  Error[Pe1835]: attribute "carries_dependency" does not apply here
int *result [[carries_dependency]] ();
int *result [[carries_dependency]] ();
int *late ();
int *late [[carries_dependency]] ();
// CHECK: carries-dependency.cpp",23  Error[Pe1855]: function "late" previously declared without the carries_dependency attribute
struct Holder {
  void (*member)(int *p [[carries_dependency]]);
// CHECK: carries-dependency.cpp",26  Error[Pe1835]: attribute "carries_dependency" does not apply here
  void method(int *p [[carries_dependency]]);
};
int variable [[carries_dependency]];
// CHECK: carries-dependency.cpp",30  Error[Pe1835]: attribute "carries_dependency" does not apply here
