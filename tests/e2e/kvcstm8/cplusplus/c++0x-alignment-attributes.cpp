// C++0x attributes: a variable's standard alignment request is checked against its earlier
// declarations (1886 with the new alignment first, 1887 for a declaration after the definition and
// for a definition without the request an earlier declaration made), a type argument asks for the
// type's alignment, and noreturn on a redeclaration needs it on the first (1846). They stopped as
// unbuilt.
// RUN: not kvcstm8 --NCG --c++0x --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct [[align(4)]] Aligned { char c; };

int counter [[align(4)]];
extern int counter [[align(8)]];
// CHECK: alignment-attributes.cpp",[[@LINE-1]]  Error[Pe1886]: specified alignment (8) is different from alignment (4) specified on a previous declaration

int defined_first;
extern int defined_first [[align(2)]];
// CHECK: alignment-attributes.cpp",[[@LINE-1]]  Error[Pe1887]: alignment attribute must also appear on definition at line [[@LINE-2]]

extern int asked_first [[align(2)]];
// CHECK: alignment-attributes.cpp",[[@LINE-1]]  Error[Pe1887]: alignment attribute must also appear on definition at line [[@LINE+1]]
int asked_first;

extern int agreed [[align(2)]];
int agreed [[align(2)]];
char like_aligned [[align(Aligned)]];
char like_elements [[align(Aligned[2])]];

[[noreturn]] void stop();
[[noreturn]] void stop();
void go();
[[noreturn]] void go();
// CHECK: alignment-attributes.cpp",[[@LINE-1]]  Error[Pe1846]: attribute "noreturn" did not appear on original declaration
// CHECK: Errors: 4
