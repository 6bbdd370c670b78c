// Operators on enumeration operands rank the built-in operators of the operator's patterns with
// the operator functions declared for them: the built-in operator promotes an enumeration (or
// takes two of one type as they are for comparisons), so it beats an operator function reached
// through a converting constructor and loses to one taking the enumeration as it is. An operator
// function taking two enumerations hides the built-in comparison of two; a tie lists the
// built-in operator by its operand kinds (350).
// RUN: goirc --no_wrap_diagnostics --c++ %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

enum Color { red, green, blue };
enum Mode { off, on };
struct Fixed { Fixed(int); };
Fixed operator-(Fixed, const Fixed&);
Fixed operator+(Fixed, const Fixed&);
Color operator|(Color, Color);
bool operator!=(Color, Color);

int built_in(Color c, Mode m, int* p) { return (c - 1) + (red + green) + (c == green) + *(p + m) + p[m]; }
// LOWERED:      function _Z8built_in5Color4ModePi(Color, Mode, int *)
// LOWERED:      return (add {{.*}} (sub Color (load Color var=v1 {{.*}}) (const int 1)) (const int 1)) (conv int flag=1 (eq bool (load Color var=v1 {{.*}}) (const int 1)))) (load int (addradd int * (load int * var=v3 {{.*}}) (mul Mode (load Mode var=v2 {{.*}}) (const Mode 2))))) (load int (addradd int * (load int * var=v3 {{.*}}) (mul Mode (load Mode var=v2
Color user(Color c) { return c | blue; }
// LOWERED:      function _Z4user5Color(Color)
// LOWERED:      return (fcall Color {{.*}} _Zor5ColorS_(Color, Color)) (arg Color (arg Color (argend void) (const Color 2)) (load Color var=v1
bool hidden(Color a, Color b) { return a != b; }
// LOWERED:      function _Z6hidden5ColorS_(Color, Color)
// LOWERED:      return (fcall bool {{.*}} _Zne5ColorS_(Color, Color))
// The built-in increment takes no enumeration: the operator function is the only candidate.
Color operator++(Color&, int);
Color next(Color& c) { return c++; }
// LOWERED:      function _Z4nextR5Color(Color &)
// LOWERED:      return (fcall Color {{.*}} _ZppR5Colori(Color &, int))
// LOWERED:      Errors: none

#ifdef ERRORS
bool operator<(Color, long);
bool tie(Color c) { return c < 1; }
// ERRORS: enumeration-operators.cpp",[[# @LINE - 1]]  Error[Pe350]: more than one operator "<" matches these operands:
// ERRORS-NEXT: function "operator<(Color, long)"
// ERRORS-NEXT: built-in operator "arithmetic < arithmetic"
#endif
