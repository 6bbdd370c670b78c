// Objects of classes declared without initializer: a class with constructors is built by its
// default constructor (291 when it has none, 339 when two fit), a const object that only the
// compiler's constructor would build is 811 (a warning, an error in strict mode, and said once:
// the missing-initializer check does not repeat it), an extern declaration builds nothing. The
// first line's error keeps the unit in the front end to its end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Pe811 --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --strict %s > %t.strict 2>&1
// RUN: FileCheck --check-prefix=STRICT --input-file=%t.strict --implicit-check-not=Pe811 --implicit-check-not="Internal error" %s

int bad(void) const;
// CHECK: default-construction.cpp",11  Error[Pe1670]
struct Plain { int i; };
struct Built { Built(); int v; };
struct OneArgument { OneArgument(int); };
struct TwoDefaults { TwoDefaults(); TwoDefaults(...); };
struct Destroyed { ~Destroyed(); int g; };

const Plain plain;
// CHECK: default-construction.cpp",19  Warning[Pe811]: const variable "plain" requires an initializer -- class "Plain" has no user-provided default constructor
// STRICT: default-construction.cpp",19  Error[Pe811]: const variable "plain" requires an initializer -- class "Plain" has no user-provided default constructor
const Built built;
OneArgument one;
// CHECK: default-construction.cpp",23  Error[Pe291]: no default constructor exists for class "OneArgument"
TwoDefaults two;
// CHECK: default-construction.cpp",25  Error[Pe339]: class "TwoDefaults" has more than one default constructor
const Destroyed destroyed;
// CHECK: default-construction.cpp",27  Warning[Pe811]: const variable "destroyed" requires an initializer -- class "Destroyed" has no user-provided default constructor
// STRICT: default-construction.cpp",27  Error[Pe811]
extern const Plain declared_only;
extern OneArgument declared_elsewhere;
Built row[3];
OneArgument bad_row[2];
// CHECK: default-construction.cpp",33  Error[Pe291]: no default constructor exists for class "OneArgument"

void f() {
  Built local;
  const Plain local_plain;
// CHECK: default-construction.cpp",38  Warning[Pe811]: const variable "local_plain"
// STRICT: default-construction.cpp",38  Error[Pe811]
  static Built once;
  Destroyed gone;
  OneArgument missing;
// CHECK: default-construction.cpp",43  Error[Pe291]: no default constructor exists for class "OneArgument"
}
