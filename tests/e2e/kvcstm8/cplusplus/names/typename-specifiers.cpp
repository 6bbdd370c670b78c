// "typename" before a qualified name takes the name as a type: a typedef, class or enum of a
// namespace or class. Outside a template it is a remark before C++0x and nothing in C++0x. The
// name must be qualified (937), name a member (135) and name a type (757); after another type
// specifier it is 1554 and the name is read with it, not taken as the declarator. The array
// bounds below show the types named.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --remarks --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --check-prefixes=CHECK,CXX --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not=Remark[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --remarks --c++0x %s > %t.0x 2>&1
// RUN: FileCheck --input-file=%t.0x --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not=Remark[ --implicit-check-not="Internal error" %s

namespace hw {
typedef long reg;
struct port { typedef short word; enum mode { in, out }; int v; };
}
typename hw::reg r1;
// CXX: typename-specifiers.cpp",15  Remark[Pe761]: "typename" may be used only inside a template
extern char r1_size[sizeof(r1)];
extern char r1_size[1];
// CHECK: typename-specifiers.cpp",18  Error[Pe147]: declaration is incompatible with "char r1_size[4]" (declared at line 17)
typedef typename hw::port::word word_t;
// CXX: typename-specifiers.cpp",20  Remark[Pe761]
extern char word_size[sizeof(word_t)];
extern char word_size[1];
// CHECK: typename-specifiers.cpp",23  Error[Pe147]: declaration is incompatible with "char word_size[2]" (declared at line 22)
typename hw::port::mode m1 = hw::port::out;
// CXX: typename-specifiers.cpp",25  Remark[Pe761]
int user(typename ::hw::port& p) { return p.v; }
// CXX: typename-specifiers.cpp",27  Remark[Pe761]

int typename hw::reg twice;
// CHECK: typename-specifiers.cpp",30  Error[Pe1554]: "typename" may not be combined with other type specifiers
// CXX: typename-specifiers.cpp",30  Remark[Pe761]
typename reg unqualified;
// CXX: typename-specifiers.cpp",33  Remark[Pe761]
// CHECK: typename-specifiers.cpp",33  Error[Pe937]: a qualified name is required here
typename hw::port::v not_a_type;
// CXX: typename-specifiers.cpp",36  Remark[Pe761]
// CHECK: typename-specifiers.cpp",36  Error[Pe757]: member "hw::port::v" is not a type name
typename hw::nothing missing;
// CXX: typename-specifiers.cpp",39  Remark[Pe761]
// CHECK: typename-specifiers.cpp",39  Error[Pe135]: namespace "hw" has no member "nothing"
