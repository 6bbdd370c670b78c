// A declarator-id qualified by the namespace it is declared in ("::" at file scope) declares
// the unqualified name of that scope: 1372 at file scope, 756 or 1285 in a namespace; a remark
// when the name already denotes a variable or function there, a discretionary error when it
// is new (and always in strict mode). A "::"-prefixed qualifier naming another namespace
// defines that namespace's member as before.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --remarks %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --check-prefixes=CHECK,PLAIN --implicit-check-not=Error[ --implicit-check-not=Remark[Pe1 --implicit-check-not=Remark[Pe7 --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --strict %s > %t.strict 2>&1
// RUN: FileCheck --input-file=%t.strict --check-prefixes=CHECK,STRICT --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

extern int g;
int ::g;
// PLAIN: redundant-qualifiers.cpp",12  Remark[Pe1372]: nonstandard qualified name in global scope declaration
// STRICT: redundant-qualifiers.cpp",12  Error[Pe1372]: nonstandard qualified name in global scope declaration
int ::h = 2;
// CHECK: redundant-qualifiers.cpp",15  Error[Pe1372]: nonstandard qualified name in global scope declaration
namespace N {
extern int v;
int N::v;
// PLAIN: redundant-qualifiers.cpp",19  Remark[Pe1285]: nonstandard qualified name in namespace member declaration
// STRICT: redundant-qualifiers.cpp",19  Error[Pe756]: qualified name is not allowed in namespace member declaration
int N::w = 3;
// CHECK: redundant-qualifiers.cpp",22  Error[Pe756]: qualified name is not allowed in namespace member declaration
void f();
}
void ::N::f() { }
int use() { return g + h + N::v + N::w; }
