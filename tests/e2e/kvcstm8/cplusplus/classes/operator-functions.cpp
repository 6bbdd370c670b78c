// Operator functions whose name follows a pointer or reference operator (`T &operator+=(...)`):
// the declarator-id may start at "operator". The operator's parameters are checked: a nonmember
// needs a class or enumeration parameter (898), postfix ++ takes int (500), "=" and "->" must be
// members (341), and a typedef may not name an operator (502). The first line's error keeps the unit in
// the front end to its end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int bad(void) const;
// CHECK: operator-functions.cpp",9  Error[Pe1670]
struct T { int v; };
enum E { e0, e1 };
T &operator+=(T &a, T b);
T *operator&(T &a, int);
E &operator++(E &e);
T &operator++(T &t, int);
struct U { int w; U *operator->(); U *operator+(int); const U &operator[](int) const; };

int &operator-(int, int);
// CHECK: operator-functions.cpp",19  Error[Pe898]: nonmember operator requires a parameter with class or enum type
T &operator--(T &, long);
// CHECK: operator-functions.cpp",21  Error[Pe500]: extra parameter of postfix "operator--" must be of type "int"
T *operator->(T &);
// CHECK: operator-functions.cpp",23  Error[Pe341]: "operator->" must be a member function
typedef T &operator*(T &, T &);
// CHECK: operator-functions.cpp",25  Error[Pe502]: operator name is not allowed
