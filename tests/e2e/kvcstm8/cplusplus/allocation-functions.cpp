// Declarations of operator new and operator delete: an allocation function takes the size type
// first (351) and returns void * (352), a deallocation function takes void * first (354) and
// returns void (353); neither takes "..." alone (559) nor nothing (345), nor may they be declared
// in a namespace (732) or static (984: a warning, an error in strict mode). Without exceptions a
// placement delete is remarked (831).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --strict %s > %t.strict 2>&1
// RUN: FileCheck --check-prefix=STRICT --input-file=%t.strict %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ --remarks %s > %t.ec 2>&1
// RUN: FileCheck --check-prefix=REMARK --input-file=%t.ec --implicit-check-not=Pe831 %s

typedef unsigned short size_t;
void *operator new(size_t n, void *where);
void *operator new(int n, char c);
// CHECK: allocation-functions.cpp",15  Error[Pe351]: first parameter of allocation function must be of type "size_t"
char *operator new(size_t n, long);
// CHECK: allocation-functions.cpp",17  Error[Pe352]: allocation function requires "void *" return type
const void *operator new(size_t n, short);
// CHECK: allocation-functions.cpp",19  Error[Pe352]
void *operator new();
// CHECK: allocation-functions.cpp",21  Error[Pe345]: too few parameters for this operator function
void *operator new(...);
// CHECK: allocation-functions.cpp",23  Error[Pe559]: ellipsis is not allowed in operator function parameter list
static void *operator new(size_t, char);
// CHECK: allocation-functions.cpp",25  Warning[Pe984]: operator new and operator delete cannot be given internal linkage
// STRICT: allocation-functions.cpp",25  Error[Pe984]
namespace N { void *operator new(size_t, unsigned char); }
// CHECK: allocation-functions.cpp",28  Error[Pe732]: allocation operator may not be declared in a namespace

void (operator delete)(void *p, void *where);
// REMARK: allocation-functions.cpp",31  Remark[Pe831]: support for placement delete is disabled
void (operator delete)(void *p, size_t n);
int (operator delete)(void *p);
// CHECK: allocation-functions.cpp",34  Error[Pe353]: deallocation function requires "void" return type
void (operator delete)(char *p, size_t n);
// CHECK: allocation-functions.cpp",36  Error[Pe354]: first parameter of deallocation function must be of type "void *"
// CHECK: allocation-functions.cpp",25  Warning[Pe177]: function "operator new" was declared but never referenced
