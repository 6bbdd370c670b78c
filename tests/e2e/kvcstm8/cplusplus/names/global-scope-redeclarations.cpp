// "::name" declared inside a namespace redeclares what the file scope declares (outside strict
// mode, where it is 755): the namespace gains no member by it, and a variable of the name the
// namespace declares afterwards is a new one. Among overloads the one of the declared type is
// redeclared (493 when none is); another type draws 147; a definition there is refused (551),
// a name the file scope lacks is 282.
// RUN: goirc --c++ --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --c++ --no_wrap_diagnostics -DERRORS %s -o /dev/null > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --c++ --strict --no_wrap_diagnostics %s -o /dev/null > %t.strict 2>&1
// RUN: FileCheck --check-prefix=STRICT --input-file=%t.strict --implicit-check-not=Error[ %s

int level = 1;
int scale(int v) { return v * 2; }
int scale(long v);
namespace dev {
extern int ::level;
// STRICT: global-scope-redeclarations.cpp",[[@LINE-1]]  Error[Pe755]: variable "level" may not be redeclared in the current scope
int ::scale(int);
// STRICT: global-scope-redeclarations.cpp",[[@LINE-1]]  Error[Pe755]: overloaded function "scale" may not be redeclared in the current scope
int level = 2;
int read() { return ::level + level + ::scale(3); }
#ifdef ERRORS
int ::scale(char);
// ERRORS: global-scope-redeclarations.cpp",[[@LINE-1]]  Error[Pe493]: no instance of overloaded function "scale" matches the specified type
extern long ::level;
// ERRORS: global-scope-redeclarations.cpp",[[@LINE-1]]  Error[Pe147]: declaration is incompatible with "int level" (declared at line 13)
int ::scale(int v) { return v; }
// ERRORS: global-scope-redeclarations.cpp",[[@LINE-1]]  Error[Pe551]: overloaded function "scale" cannot be defined in the current scope
extern int ::missing;
// ERRORS: global-scope-redeclarations.cpp",[[@LINE-1]]  Error[Pe282]: the global scope has no "missing"
#endif
}
int main() { return dev::read(); }
// CHECK: data level
// CHECK: data dev::_ZN3dev5levelE
// CHECK: function dev::_ZN3dev4readEv()
// CHECK-NEXT: var v1 level
// CHECK-NEXT: var v2 dev::_ZN3dev5levelE
// CHECK: funcaddr __far_func int (*)(int) _Z5scalei(int)
// CHECK: Errors: none
// ERRORS: Errors: 4
// STRICT: Errors: 2
