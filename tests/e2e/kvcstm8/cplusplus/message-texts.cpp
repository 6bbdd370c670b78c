// C++ messages in their own words and with the fill-ins their texts name: without run-time type
// information "typeid" is a name, and its first use is remarked as a reserved word given by its
// spelling alone (560); a destructor named after another class is 477.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --no_rtti --remarks %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not=Remark[ --implicit-check-not="Internal error" %s

int typeid_user(int typeid) { return typeid; }
// CHECK: message-texts.cpp",[[# @LINE - 1]]  Remark[Pe560]: "typeid" is reserved for future use as a keyword
struct Y { };
void destroy(Y* y) { y->Y::~X(); }
// CHECK: message-texts.cpp",[[# @LINE - 1]]  Error[Pe477]: destructor name does not match name of class "Y"
