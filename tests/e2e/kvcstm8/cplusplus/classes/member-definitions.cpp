// Member functions defined outside their class: the qualified name must name a member (135) of
// the right type (493 among overloads, 147 otherwise), defined once (302), in a scope that
// encloses the class (551); outside a definition a member may not be declared again (392) and a
// block declaration takes no qualified name (283). After each error the body is still read.
// Qualifiers after the parameters qualify the object of a member function (its signature has
// them; a definition names where it stands), not a static member (1667) nor a nonmember (1670).
// The second run, without errors, must get through its first definition (the class's scope
// reactivated for the body, `this` made) into the lowering.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ -DWITH_ERRORS %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.clean 2>&1 || true
// RUN: FileCheck --check-prefix=CLEAN --input-file=%t.clean %s

class C { public: int get(); int put(int); int put(long); static int count(int); int peek() const; };
// CLEAN-NOT: {{Error|Warning}}[
// CLEAN-NOT: [Front end]: {{(scan_declarator_id|qualified declarator-ids|function_definition|define_member_function|function_body|make_this_parameter|report_member_redeclaration|pop_class_reactivation_scope).*}}
#ifdef WITH_ERRORS
int C::other() { return 1; }
// CHECK: member-definitions.cpp",18  Error[Pe135]: class "C" has no member "other"
int C::put(char a) { return 1; }
// CHECK: member-definitions.cpp",20  Error[Pe493]: no instance of overloaded function "put" matches the specified type
long C::get() { return 0L; }
// CHECK: member-definitions.cpp",22  Error[Pe147]: declaration is incompatible with "__far_func int C::get()" (declared at line 14)
int C::get();
// CHECK: member-definitions.cpp",24  Error[Pe392]: member function "C::get" may not be redeclared outside its class
#endif
int C::get() { return 1; }
#ifdef WITH_ERRORS
int C::get() { return 2; }
// CHECK: member-definitions.cpp",29  Error[Pe302]: function "C::get" has already been defined
namespace M { int C::put(long b) { return 0; } }
// CHECK: member-definitions.cpp",31  Error[Pe551]: overloaded function "put" cannot be defined in the current scope
int f() { int C::get(); return 0; }
// CHECK: member-definitions.cpp",33  Error[Pe283]: qualified name is not allowed
#endif
int C::put(int b) { return b; }
int C::count(int n) { return n; }
int C::peek() const { return 0; }
#ifdef WITH_ERRORS
int C::peek() { return 1; }
// CHECK: member-definitions.cpp",40  Error[Pe147]: declaration is incompatible with "__far_func int C::peek() const" (declared at line 38)
class D { static int s() const; };
// CHECK: member-definitions.cpp",42  Error[Pe1667]: a type qualifier is not allowed on a static member function
int g() const;
// CHECK: member-definitions.cpp",44  Error[Pe1670]: a type qualifier is not allowed on a nonmember function
#endif
// A member the class has only from a base, declared there or brought in by a using-declaration,
// is not the class's to define (298); nor is one the compiler declared (333), whose body is then
// read as the member's, nor the structor of a class that declares none (333; read in its scope).
struct Base { int get(); int take(int); };
struct Derived : Base { using Base::take; int get(); };
int Derived::get() { return 0; }
#ifdef WITH_ERRORS
int Base::get() { return 1; }
struct Leaf : Derived { };
int Leaf::get() { return 2; }
// CHECK: member-definitions.cpp",56  Error[Pe298]: inherited member is not allowed
int Derived::take(int v) { return v + missing; }
// CHECK: member-definitions.cpp",58  Error[Pe298]: inherited member is not allowed
// CHECK: member-definitions.cpp",58  Error[Pe020]: identifier "missing" is undefined
struct Plain { typedef int V; int v; int twice(); };
Plain& Plain::operator=(const Plain& o) { v = o.v; return *this; }
// CHECK: member-definitions.cpp",62  Error[Pe333]: defining an implicitly declared member function is not allowed
void assign(Plain& a, const Plain& b) { a = b; }
Plain::Plain() { v = twice(); }
// CHECK: member-definitions.cpp",[[# @LINE - 1]]  Error[Pe333]: defining an implicitly declared member function is not allowed
Plain::Plain(V w) : v(w) { }
// CHECK: member-definitions.cpp",[[# @LINE - 1]]  Error[Pe333]: defining an implicitly declared member function is not allowed
Plain::Plain(int w, int x) : u(w) { }
// CHECK: member-definitions.cpp",[[# @LINE - 1]]  Error[Pe333]: defining an implicitly declared member function is not allowed
// CHECK: member-definitions.cpp",[[# @LINE - 2]]  Error[Pe292]: "u" is not a nonstatic data member or base class of class "Plain"
Plain::~Plain() { v = 0; }
// CHECK: member-definitions.cpp",[[# @LINE - 1]]  Error[Pe333]: defining an implicitly declared member function is not allowed
Plain::Plain(V), Plain::~Plain();
// CHECK: member-definitions.cpp",[[# @LINE - 1]]  Error[Pe333]: defining an implicitly declared member function is not allowed
// CHECK: member-definitions.cpp",[[# @LINE - 2]]  Error[Pe333]: defining an implicitly declared member function is not allowed
// A constructor or destructor named with its class inside the class drops the redundant
// qualifier (427) and is declared; the class completes.
struct Row { Row::Row(); int n; };
// CHECK: member-definitions.cpp",[[# @LINE - 1]]  Warning[Pe427]: qualified name is not allowed in member declaration
struct Col { Col::~Col(); };
// CHECK: member-definitions.cpp",[[# @LINE - 1]]  Warning[Pe427]: qualified name is not allowed in member declaration
Row row;
// A base's static data member is no function either: the definition does not match it (147),
// although the member is inherited.
struct Counted { static int n; };
struct Counter : Counted { };
int Counter::n() { return 0; }
// CHECK: member-definitions.cpp",[[# @LINE - 1]]  Error[Pe147]: declaration is incompatible with "int Counted::n" (declared at line [[# @LINE - 3]])
#endif
// CHECK: Errors: 22
