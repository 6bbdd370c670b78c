// Designators of initializer lists in GNU C++: fields by "." name and by the GNU "name :" form,
// array indexes, a field inside an anonymous union; a member that is no field is 1577, a name
// the class lacks 136, and a class that needs construction takes no designator (1563).
// RUN: goirc --c++ --enable_gnu_compatibility %s -o %t.o > %t.ir 2>&1
// RUN: FileCheck --check-prefix=DATA --input-file=%t.ir %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --enable_gnu_compatibility -DWITH_ERRORS %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

struct Pair { int first; int second; static int shared; int sum() const; };
struct Tagged { union { int number; char letter; }; int tail; };

Pair by_name = { .second = 1 };
// DATA: data by_name
// DATA-NEXT: int int 0
// DATA-NEXT: int int 1
Pair gnu_form = { second: 2 };
// DATA: data gnu_form
// DATA-NEXT: int int 0
// DATA-NEXT: int int 2
int by_index[4] = { [2] = 1, [3] = 2 };
// DATA: data by_index
// DATA-NEXT: int int 0
// DATA-NEXT: int int 0
// DATA-NEXT: int int 1
// DATA-NEXT: int int 2
Tagged tagged = { .letter = 'a', .tail = 3 };
// DATA: data tagged
// DATA-NEXT: int char 97
// DATA-NEXT: zeros 1
// DATA-NEXT: int int 3

#ifdef WITH_ERRORS
struct Built { Built(); int value; };
struct Holder { int plain; Built built; };
Pair static_member = { .shared = 1 };
// CHECK: designators.cpp",[[#@LINE-1]]  Error[Pe1577]: "shared" is not a field name
Pair function_member = { .sum = 1 };
// CHECK: designators.cpp",[[#@LINE-1]]  Error[Pe1577]: "sum" is not a field name
Pair missing = { .third = 1 };
// CHECK: designators.cpp",[[#@LINE-1]]  Error[Pe136]: class "Pair" has no field "third"
Holder holder = { .plain = 1 };
// CHECK: designators.cpp",[[#@LINE-1]]  Error[Pe1563]: designator may not specify a non-POD subobject
#endif
