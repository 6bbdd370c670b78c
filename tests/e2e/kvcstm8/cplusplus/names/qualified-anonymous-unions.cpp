// C++: an anonymous union written with const or volatile is still an anonymous union: the
// qualifier is nonstandard (1565; with GNU C++ ignored, 1566, and with the language extensions
// accepted silently), and the members keep it. Before, the union declared nothing (64 and 21)
// and its members were undefined.
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefixes=LOWERED,PLAIN --input-file=%t.lowered --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: goirc --no_wrap_diagnostics --c++ --enable_gnu_compatibility %s > %t.gnu 2>&1
// RUN: FileCheck --check-prefixes=LOWERED,GNU --input-file=%t.gnu --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: goirc --no_wrap_diagnostics --c++ -e %s > %t.ext 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.ext --implicit-check-not=Error[ --implicit-check-not=Warning[ %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DGLOBAL %s > %t.global 2>&1
// RUN: FileCheck --check-prefix=GLOBAL --input-file=%t.global %s

static volatile union { unsigned char status; unsigned char flags; };
// PLAIN: qualified-anonymous-unions.cpp",[[@LINE-1]]  Warning[Pe1565]: anonymous union qualifier is nonstandard
// GNU: qualified-anonymous-unions.cpp",[[@LINE-2]]  Warning[Pe1566]: anonymous union qualifier is ignored

int read() {
  const union { int whole; char part; } = {5};
  // PLAIN: qualified-anonymous-unions.cpp",[[@LINE-1]]  Warning[Pe1565]: anonymous union qualifier is nonstandard
  // GNU: qualified-anonymous-unions.cpp",[[@LINE-2]]  Warning[Pe1566]: anonymous union qualifier is ignored
  return whole + status + flags;
}
// LOWERED-LABEL: function _Z4readv()
// LOWERED: (load int var={{v[0-9]+}} off=0 (addradd int const *
// LOWERED: (load unsigned char var={{v[0-9]+}} off=0 (addradd unsigned char volatile *

#ifdef GLOBAL
const union { int shared; };
// GLOBAL: qualified-anonymous-unions.cpp",[[@LINE-1]]  Warning[Pe1565]: anonymous union qualifier is nonstandard
// GLOBAL: qualified-anonymous-unions.cpp",[[@LINE-2]]  Error[Pe365]: anonymous union at global or namespace scope must be declared static
#endif
