// A member function a using-declaration brings into a class is ranked as a member of that class:
// the object matches its implicit object parameter exactly, as for the class's own members, so
// only the arguments decide (the call still passes the object as the base subobject). Two
// members that the arguments rank alike stay ambiguous (308). A data member or member function
// named so is reached as a member of that class, through a private base too: the object must
// reach the class naming the member (269 when it cannot), which then reaches the member's class.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Base { int f(long); };
struct Derived : Base { using Base::f; int f(int); };
int call(Derived& d) { return d.f(1L) + d.f(1); }
// LOWERED:      function _Z4callR7Derived(Derived &)
// LOWERED:      return (add int (fcall int {{.*}} Base::_ZN4Base1fEl(Base *const, long)) (arg Base * (arg long (argend void) (const long 1)) (conv Base * flag=1 (load Derived * {{.*}})))) (fcall int {{.*}} Derived::_ZN7Derived1fEi(Derived *const, int))
struct Other : Base { using Base::f; int f(double); };
int pick(Other& o) { return o.f(1L); }
// LOWERED:      function _Z4pickR5Other(Other &)
// LOWERED:      return (fcall int {{.*}} Base::_ZN4Base1fEl(Base *const, long))
// A data member a using-declaration makes public is reached through a private base.
class Hidden { public: int level; };
class Port : private Hidden { public: using Hidden::level; };
int read(Port& p) { return p.level; }
// LOWERED:      function _Z4readR4Port(Port &)
// LOWERED:      return (load int (addradd int * (conv Hidden * flag=1 (load Port * var=v1
// Member functions, one and overloaded, made public through a private base, called for an object
// of the naming class and of a class derived from it.
class Cells { public: int cell(int i) const { return i; } int get(int) { return 1; } int get(long) { return 2; } };
class Panel : private Cells { public: using Cells::cell; using Cells::get; };
class Wide : public Panel {};
int show(Panel& p, Wide* w) { return p.cell(0) + p.get(2L) + w->cell(1) + w->get(3); }
// LOWERED:      function _Z4showR5PanelP4Wide(Panel &, Wide *)
// LOWERED:      return (add int (add int (add int (fcall int {{.*}} Cells::_ZNK5Cells4cellEi({{.*}}) (conv Cells * flag=1 (load Panel * var=v1 {{.*}} Cells::_ZN5Cells3getEl({{.*}}) (conv Cells * flag=1 (load Panel * var=v1 {{.*}} Cells::_ZNK5Cells4cellEi({{.*}}) (conv Cells * flag=1 (conv Panel * flag=1 (load Wide * var=v2 {{.*}} Cells::_ZN5Cells3getEi({{.*}}) (conv Cells * flag=1 (conv Panel * flag=1 (load Wide * var=v2
// LOWERED:      Errors: none

#ifdef ERRORS
struct Alike : Base { using Base::f; int f(unsigned long); };
int alike(Alike& a) { return a.f(1); }
// ERRORS: using-declared-overloads.cpp",[[# @LINE - 1]]  Error[Pe308]: more than one instance of overloaded function "f" matches the argument list:
// A class derived privately from the naming class does not reach it from here.
class Closed : private Panel {};
class Sealed : private Port {};
int closed(Closed& c, Sealed& s) { return c.cell(0) + c.get(1) + s.level; }
// ERRORS: using-declared-overloads.cpp",[[# @LINE - 1]]  Error[Pe269]: conversion to inaccessible base class "Panel" is not allowed
// ERRORS: using-declared-overloads.cpp",[[# @LINE - 2]]  Error[Pe269]: conversion to inaccessible base class "Panel" is not allowed
// ERRORS: using-declared-overloads.cpp",[[# @LINE - 3]]  Error[Pe269]: conversion to inaccessible base class "Port" is not allowed
#endif
