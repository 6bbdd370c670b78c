// Overload resolution checked against avr-g++ (int of 16 bits, as here): each line below the
// declarations is one call, with the size of the function avr-g++ chose or, where it found the
// call ambiguous or matching nothing, the error it must give. Written by
// tools/overload_diff/overload_diff.py copies --write; 35 calls, 7 of them errors.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --error_limit=0 --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s
struct R1 { char s[1]; }; struct R2 { char s[2]; }; struct R3 { char s[3]; }; struct R4 { char s[4]; };
struct A { int a; };
struct B : A { int b; };
struct C : B { int c; };
struct Other { int o; };
struct FromInt { FromInt(int); };
struct FromLong { FromLong(long); };
struct ToInt { operator int() const; };
struct ToIntAndDouble { operator int() const; operator double() const; };
struct ToPointer { operator A *() const; };
enum E { e0, e1 };
struct Object {
  R1 get();
  R2 get() const;
  static R3 shared(int);
  R1 shared(long);
};
char v_char; signed char v_schar; unsigned char v_uchar; short v_short; unsigned short v_ushort;
int v_int; unsigned v_uint; long v_long; unsigned long v_ulong; float v_float; double v_double;
bool v_bool; E v_enum; int *v_pint; const int *v_pcint; volatile int *v_pvint; void *v_pvoid;
A *v_pA; B *v_pB; C *v_pC; const C *v_pcC; const char *v_pcchar; char *v_pchar;
A v_A; B v_B; C v_C; Other v_Other; ToInt v_ToInt; ToIntAndDouble v_ToIntAndDouble;
ToPointer v_ToPointer; Object v_Object; const Object v_cObject;
// Takes its source by non-const reference, and declaring it suppresses the implicit copy
// constructor, so a const CNC can't be copied.
struct CNC { CNC(); CNC(CNC&); };
struct CC { CC(); CC(const CC&); };
// Still a copy constructor, since every parameter after the first has a default; passing a CD by
// value must therefore work like passing a CC.
struct CD { CD(); CD(const CD&, int = 0); };
struct CBoth { CBoth(); CBoth(CBoth&); CBoth(const CBoth&); };
// Both constructors accept a single const CAmb& equally well. Declaring them together is legal;
// the tie only shows when a copy is made, as in check_11.
struct CAmb { CAmb(); CAmb(const CAmb&); CAmb(const CAmb&, int = 0); };
struct CVol { CVol(); CVol(const volatile CVol&); };
// The implicit copy constructor takes Holds& rather than const Holds&, because its member can only
// be copied from a non-const CNC. That is why check_14 passes and check_15 must fail.
struct Holds { CNC part; };
struct AssignNC { R1 operator=(AssignNC&); };
struct AssignC { R1 operator=(const AssignC&); R2 operator=(AssignC&); };
// Each overload returns a struct of a different size, so sizeof of an assignment tells which one
// was picked: 1 for copy, 2 for int, 3 for long.
struct AssignV { R1 operator=(const AssignV&); R2 operator=(int); R3 operator=(long); };
struct HoldsNC { AssignNC part; };
extern CNC v_CNC; extern const CNC v_cCNC; extern CC v_CC; extern const CC v_cCC; extern CD v_CD;
extern const CD v_cCD; extern CBoth v_CBoth; extern const CBoth v_cCBoth; extern CAmb v_CAmb; extern CVol v_CVol;
extern const CVol v_cCVol; extern Holds v_Holds; extern const Holds v_cHolds; extern AssignNC v_AssignNC;
extern const AssignNC v_cAssignNC; extern AssignC v_AssignC; extern const AssignC v_cAssignC;
extern AssignV v_AssignV; extern HoldsNC v_HoldsNC; extern const HoldsNC v_cHoldsNC;
CC make_CC(); CD make_CD(); CBoth make_CBoth(); AssignC make_AssignC();
HoldsNC make_HoldsNC(); AssignV make_AssignV();
R1 take_CNC(CNC); R1 take_CC(CC); R1 take_CD(CD); R1 take_CBoth(CBoth); R1 take_CAmb(CAmb); R1 take_CVol(CVol);
R1 take_Holds(Holds);
// sizeof doesn't evaluate its operand, so the functions need no bodies, but the call must still
// resolve, including the copy into the by-value parameter. A wrong size makes the array bound -1,
// and the resulting error trips the implicit-check-not.
typedef char check_0[sizeof(take_CNC(v_CNC)) == 1 ? 1 : -1];
// The const source can't bind to CNC&. The CHECK that follows finds its line through @LINE - 1, so
// the two must stay adjacent.
int check_1 = sizeof(take_CNC(v_cCNC));
// CHECK: copy-table.cpp",[[# @LINE - 1]]  Error[{{Pe289|Pe349|Pe371|Pe372}}]
typedef char check_2[sizeof(take_CC(v_CC)) == 1 ? 1 : -1];
typedef char check_3[sizeof(take_CC(v_cCC)) == 1 ? 1 : -1];
typedef char check_4[sizeof(take_CC(make_CC())) == 1 ? 1 : -1];
typedef char check_5[sizeof(take_CD(v_CD)) == 1 ? 1 : -1];
typedef char check_6[sizeof(take_CD(v_cCD)) == 1 ? 1 : -1];
typedef char check_7[sizeof(take_CD(make_CD())) == 1 ? 1 : -1];
typedef char check_8[sizeof(take_CBoth(v_CBoth)) == 1 ? 1 : -1];
typedef char check_9[sizeof(take_CBoth(v_cCBoth)) == 1 ? 1 : -1];
// A temporary can't bind to CBoth&, which leaves the const CBoth& constructor as the match.
typedef char check_10[sizeof(take_CBoth(make_CBoth())) == 1 ? 1 : -1];
int check_11 = sizeof(take_CAmb(v_CAmb));
// CHECK: copy-table.cpp",[[# @LINE - 1]]  Error[{{Pe309|Pe350}}]
typedef char check_12[sizeof(take_CVol(v_CVol)) == 1 ? 1 : -1];
typedef char check_13[sizeof(take_CVol(v_cCVol)) == 1 ? 1 : -1];
typedef char check_14[sizeof(take_Holds(v_Holds)) == 1 ? 1 : -1];
int check_15 = sizeof(take_Holds(v_cHolds));
// CHECK: copy-table.cpp",[[# @LINE - 1]]  Error[{{Pe289|Pe349|Pe371|Pe372}}]
typedef char check_16[sizeof(v_AssignNC = v_AssignNC) == 1 ? 1 : -1];
int check_17 = sizeof(v_AssignNC = v_cAssignNC);
// CHECK: copy-table.cpp",[[# @LINE - 1]]  Error[{{Pe289|Pe349|Pe371|Pe372}}]
typedef char check_18[sizeof(v_AssignC = v_AssignC) == 2 ? 1 : -1];
// const rules out the AssignC& overload, so the result drops from R2 to R1; the temporary in
// check_20 ends up there for the same reason.
typedef char check_19[sizeof(v_AssignC = v_cAssignC) == 1 ? 1 : -1];
typedef char check_20[sizeof(v_AssignC = make_AssignC()) == 1 ? 1 : -1];
typedef char check_21[sizeof(v_AssignV = v_AssignV) == 1 ? 1 : -1];
typedef char check_22[sizeof(v_AssignV = make_AssignV()) == 1 ? 1 : -1];
typedef char check_23[sizeof(v_AssignV = v_int) == 2 ? 1 : -1];
typedef char check_24[sizeof(v_AssignV = v_long) == 3 ? 1 : -1];
// char to int is a promotion and beats the conversion to long, giving R2. short, bool and the enum
// follow the same rule below.
typedef char check_25[sizeof(v_AssignV = v_char) == 2 ? 1 : -1];
typedef char check_26[sizeof(v_AssignV = v_short) == 2 ? 1 : -1];
typedef char check_27[sizeof(v_AssignV = 1L) == 3 ? 1 : -1];
typedef char check_28[sizeof(v_AssignV = 'c') == 2 ? 1 : -1];
// unsigned to int and unsigned to long are both plain integral conversions of equal rank. That
// long could hold every 16-bit unsigned value doesn't break the tie.
int check_29 = sizeof(v_AssignV = v_uint);
// CHECK: copy-table.cpp",[[# @LINE - 1]]  Error[{{Pe309|Pe350}}]
typedef char check_30[sizeof(v_AssignV = v_bool) == 2 ? 1 : -1];
typedef char check_31[sizeof(v_AssignV = v_enum) == 2 ? 1 : -1];
// Here the implicit assignment runs and yields HoldsNC&, not R1. The size is 1 because the only
// member is an empty class; the operator takes HoldsNC&, so the const and temporary sources below
// are rejected.
typedef char check_32[sizeof(v_HoldsNC = v_HoldsNC) == 1 ? 1 : -1];
int check_33 = sizeof(v_HoldsNC = v_cHoldsNC);
// CHECK: copy-table.cpp",[[# @LINE - 1]]  Error[{{Pe289|Pe349|Pe371|Pe372}}]
int check_34 = sizeof(v_HoldsNC = make_HoldsNC());
// CHECK: copy-table.cpp",[[# @LINE - 1]]  Error[{{Pe289|Pe349|Pe371|Pe372}}]
// CHECK: Errors: 7
