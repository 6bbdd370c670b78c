// What a namespace opened again declares is found there again: a nested namespace opened a
// third time, a class declared before its definition, a typedef repeated, each in an extension.
// RUN: goirc --c++ --no_wrap_diagnostics %s -o /dev/null > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ %s
// RUN: not kvcstm8 --NCG --c++ --no_wrap_diagnostics -DERRORS %s -o /dev/null > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ %s

namespace dev { int count; }
namespace dev {
namespace reg { int ctrl; }
namespace reg { int status; }
struct port;
struct port { int odr; };
typedef unsigned char byte;
typedef unsigned char byte;
}
namespace dev {
namespace reg { int data; }
#ifdef ERRORS
int clash;
namespace clash { int x; }
// ERRORS: reopened-namespaces.cpp",[[@LINE-1]]  Error[Pe101]: "clash" has already been declared in the current scope
struct port { int again; };
// ERRORS: reopened-namespaces.cpp",[[@LINE-1]]  Error[Pe247]: class "dev::port" has already been defined
#endif
}

int use(dev::port* p) { return p->odr + dev::reg::ctrl + dev::reg::status + dev::reg::data + sizeof(dev::byte); }
// CHECK: var {{.*}}_ZN3dev3reg4ctrlE
// CHECK: var {{.*}}_ZN3dev3reg6statusE
// CHECK: var {{.*}}_ZN3dev3reg4dataE
// CHECK: Errors: none
