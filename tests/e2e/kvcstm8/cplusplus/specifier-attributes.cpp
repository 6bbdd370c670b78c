// Standard attributes among the declaration specifiers (C++0x): after a type specifier they
// belong to that type and end the specifiers, so the declarator follows; before any type they
// belong to nothing (1866) and are dropped. Written first they belong to the declaration. An
// attribute of the wrong entity is 1835.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++0x %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++0x --enable_gnu_compatibility -DGNU %s > %t.gnu 2>&1
// RUN: FileCheck --check-prefix=GNU --input-file=%t.gnu --implicit-check-not="Internal error" %s

[[noreturn]] void halt();
void [[noreturn]] stop();
static [[noreturn]] int hidden;
// CHECK: specifier-attributes.cpp",[[@LINE-1]]  Error[Pe1866]: attribute does not apply to any entity
int [[carries_dependency]] counter;
// CHECK: specifier-attributes.cpp",[[@LINE-1]]  Error[Pe1835]: attribute "carries_dependency" does not apply here
int use() { halt(); stop(); return counter + hidden; }

#ifdef GNU
// The message points at the standard attribute that belongs to nothing and drops only its own
// list: the GNU attribute read among the specifiers before it still makes the variable deprecated.
static __attribute__((deprecated)) const
[[noreturn]] int spared = 1;
// GNU: specifier-attributes.cpp",[[@LINE-1]]  Error[Pe1866]: attribute does not apply to any entity
int use_spared() { return spared; }
// GNU: specifier-attributes.cpp",[[@LINE-1]]  Warning[Pe1215]: variable "spared" is deprecated
#endif
