// A member typedef with its class's name: the class's own name is met first in the class, and a
// typedef naming the class again only redeclares it (280, a warning, an error in strict mode);
// one naming another type is a new member of that name (280 as an error). The class completes
// and is used after either (the first two ended in a crash).
// RUN: not kvcstm8 --NCG --c++ --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --c++ --strict --no_wrap_diagnostics %s -o /dev/null > %t.strict 2>&1
// RUN: FileCheck --check-prefix=STRICT --input-file=%t.strict --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct Same { typedef Same Same; Same* next; };
// CHECK: named-as-class.cpp",[[@LINE-1]]  Warning[Pe280]: declaration of a member with the same name as its class
// STRICT: named-as-class.cpp",[[@LINE-2]]  Error[Pe280]: declaration of a member with the same name as its class
struct Tagged { typedef struct Tagged Tagged; int v; };
// CHECK: named-as-class.cpp",[[@LINE-1]]  Warning[Pe280]: declaration of a member with the same name as its class
// STRICT: named-as-class.cpp",[[@LINE-2]]  Error[Pe280]: declaration of a member with the same name as its class
class Other { typedef int Other; };
// CHECK: named-as-class.cpp",[[@LINE-1]]  Error[Pe280]: declaration of a member with the same name as its class
// STRICT: named-as-class.cpp",[[@LINE-2]]  Error[Pe280]: declaration of a member with the same name as its class
int use(Same s, Tagged t) { return (s.next == 0) + t.v + sizeof(Other); }
// CHECK: Errors: 1
// STRICT: Errors: 3
