// Overload resolution checked against avr-g++ (int of 16 bits, as here): each line below the
// declarations is one call, with the size of the function avr-g++ chose or, where it found the
// call ambiguous or matching nothing, the error it must give. Written by
// tools/overload_diff/overload_diff.py operators --write; 90 calls, 20 of them errors.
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
struct Base { int b; };
struct Derived : Base { int d; };
struct Member {
  R1 operator+(int) const;
  R2 operator+(const Member&) const;
  // Not const, so it can't be called on v_cMember; the free operator- is closed to it as well,
  // because it takes Member&.
  R3 operator-(const Base&);
  R1 operator[](int);
  R2 operator[](long) const;
  R1 operator-() const;
  // An assignment from int is not a copy assignment, so the implicit one still exists beside it.
  R3 operator=(int);
};
// Free operators compete with the member ones in a single candidate set, with the member's object
// counted as the first argument. The return sizes tell them apart.
R4 operator+(const Member&, long);
R2 operator+(int, const Member&);
R4 operator-(Member&, const Derived&);
struct TwoArith { operator int() const; operator long() const; };
struct OneArith { operator int() const; };
struct ToLong { operator long() const; };
struct IntFloat { operator int() const; operator float() const; };
// Both conversions reach int by a promotion, so neither is better. The tie lies inside converting
// one operand, not between two operators, and check_84 and check_85 expect Pe418 instead of Pe350.
struct CharShort { operator char() const; operator short() const; };
// Both functions deliver an int without further conversion, so turning the operand into int is
// itself ambiguous, as check_86 expects.
struct IntRef { operator int() const; operator const int&() const; };
struct ShortLong { operator short() const; operator long() const; };
struct Pointerish { operator int*() const; };
struct Cmp { R1 operator==(const Cmp&) const; operator int() const; };
R2 operator==(const Cmp&, int);
struct Shift { R3 operator<<(int); };
R1 operator<<(Shift&, long);
// The unused int parameter marks the postfix form; the differing return sizes show whether ++v_Inc
// and v_Inc++ reach the right one.
struct Inc { R1 operator++(); R2 operator++(int); R3 operator!() const; };
Member v_Member; const Member v_cMember; TwoArith v_TwoArith; OneArith v_OneArith; ToLong v_ToLong;
Pointerish v_Pointerish; Cmp v_Cmp; Shift v_Shift; Inc v_Inc; Base v_Base; Derived v_Derived;
IntFloat v_IntFloat; CharShort v_CharShort; IntRef v_IntRef; ShortLong v_ShortLong;
typedef char check_0[sizeof(v_Member + 1) == 1 ? 1 : -1];
// The object argument matches equally well in both, so the right operand decides: long is exact
// for the free operator but needs a conversion for the int member, giving R4.
typedef char check_1[sizeof(v_Member + v_long) == 4 ? 1 : -1];
typedef char check_2[sizeof(v_Member + v_short) == 1 ? 1 : -1];
typedef char check_3[sizeof(v_Member + v_char) == 1 ? 1 : -1];
typedef char check_4[sizeof(v_Member + v_Member) == 2 ? 1 : -1];
// unsigned converts to int and to long with equal rank and the left operand favours neither, so
// the member and the free operator tie.
int check_5 = sizeof(v_Member + v_uint);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
typedef char check_6[sizeof(v_Member + 'c') == 1 ? 1 : -1];
typedef char check_7[sizeof(v_Member + 1L) == 4 ? 1 : -1];
// Both candidates go through the same operator int, so the step after it is compared: none for
// int, a conversion for long. The int member wins.
typedef char check_8[sizeof(v_Member + v_OneArith) == 1 ? 1 : -1];
typedef char check_9[sizeof(v_cMember + 1) == 1 ? 1 : -1];
typedef char check_10[sizeof(v_cMember + v_long) == 4 ? 1 : -1];
typedef char check_11[sizeof(v_cMember + v_short) == 1 ? 1 : -1];
typedef char check_12[sizeof(v_cMember + v_char) == 1 ? 1 : -1];
typedef char check_13[sizeof(v_cMember + v_Member) == 2 ? 1 : -1];
int check_14 = sizeof(v_cMember + v_uint);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
typedef char check_15[sizeof(v_cMember + 'c') == 1 ? 1 : -1];
typedef char check_16[sizeof(v_cMember + 1L) == 4 ? 1 : -1];
typedef char check_17[sizeof(v_cMember + v_OneArith) == 1 ? 1 : -1];
typedef char check_18[sizeof(1 + v_Member) == 2 ? 1 : -1];
// With a long on the left no member operator applies, and operator+(int, const Member&) is the one
// match. A narrowing conversion is no obstacle when nothing competes.
typedef char check_19[sizeof(v_long + v_Member) == 2 ? 1 : -1];
typedef char check_20[sizeof(v_char + v_Member) == 2 ? 1 : -1];
typedef char check_21[sizeof(v_Member - v_Base) == 3 ? 1 : -1];
// The free operator takes Derived exactly while the member needs a derived-to-base conversion, so
// R4 is chosen; with v_Base only the member fits.
typedef char check_22[sizeof(v_Member - v_Derived) == 4 ? 1 : -1];
int check_23 = sizeof(v_cMember - v_Base);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[{{Pe349|Pe849}}]
int check_24 = sizeof(v_cMember - v_Derived);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[{{Pe349|Pe849}}]
typedef char check_25[sizeof(v_Member[1]) == 1 ? 1 : -1];
// Each overload wins on one argument: operator[](int) on the non-const object, operator[](long)
// const on the index. Neither is at least as good on both, so the call is ambiguous.
int check_26 = sizeof(v_Member[v_long]);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
typedef char check_27[sizeof(v_Member[v_short]) == 1 ? 1 : -1];
typedef char check_28[sizeof(v_Member[v_char]) == 1 ? 1 : -1];
// The index ties here, as unsigned converts equally to int and long, but the non-const object
// still prefers the non-const overload, so this resolves to R1.
typedef char check_29[sizeof(v_Member[v_uint]) == 1 ? 1 : -1];
typedef char check_30[sizeof(v_cMember[1]) == 2 ? 1 : -1];
typedef char check_31[sizeof(v_cMember[v_long]) == 2 ? 1 : -1];
typedef char check_32[sizeof(v_cMember[v_short]) == 2 ? 1 : -1];
typedef char check_33[sizeof(v_cMember[v_char]) == 2 ? 1 : -1];
typedef char check_34[sizeof(v_cMember[v_uint]) == 2 ? 1 : -1];
typedef char check_35[sizeof(-v_Member) == 1 ? 1 : -1];
typedef char check_36[sizeof(-v_cMember) == 1 ? 1 : -1];
typedef char check_37[sizeof(v_Member = 1) == 3 ? 1 : -1];
typedef char check_38[sizeof(v_Member = v_char) == 3 ? 1 : -1];
// The built-in + exists for each pair of promoted arithmetic types. operator int suits the int
// version and operator long the long one, and results of different conversion functions can't be
// ranked, so no version wins.
int check_39 = sizeof(v_TwoArith + 1);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
int check_40 = sizeof(v_TwoArith + 1L);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
int check_41 = sizeof(v_TwoArith + v_char);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
int check_42 = sizeof(v_TwoArith + v_OneArith);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
int check_43 = sizeof(-v_TwoArith);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
int check_44 = sizeof(v_TwoArith < 1);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
typedef char check_45[sizeof(v_OneArith + 1) == 2 ? 1 : -1];
// The operand becomes int, then the usual arithmetic conversions widen the sum to long, hence 4
// bytes.
typedef char check_46[sizeof(v_OneArith + 1L) == 4 ? 1 : -1];
typedef char check_47[sizeof(v_OneArith + v_char) == 2 ? 1 : -1];
typedef char check_48[sizeof(v_OneArith + v_OneArith) == 2 ? 1 : -1];
typedef char check_49[sizeof(-v_OneArith) == 2 ? 1 : -1];
typedef char check_50[sizeof(v_OneArith < 1) == 1 ? 1 : -1];
typedef char check_51[sizeof(v_ToLong + 1) == 4 ? 1 : -1];
typedef char check_52[sizeof(v_ToLong + 1L) == 4 ? 1 : -1];
typedef char check_53[sizeof(v_ToLong + v_char) == 4 ? 1 : -1];
typedef char check_54[sizeof(v_ToLong + v_OneArith) == 4 ? 1 : -1];
typedef char check_55[sizeof(-v_ToLong) == 4 ? 1 : -1];
typedef char check_56[sizeof(v_ToLong < 1) == 1 ? 1 : -1];
// The operand converts to int*, so the sum is a pointer of 2 bytes; dereferencing or indexing it
// gives a 16-bit int, also 2.
typedef char check_57[sizeof(v_Pointerish + 1) == 2 ? 1 : -1];
typedef char check_58[sizeof(*v_Pointerish) == 2 ? 1 : -1];
typedef char check_59[sizeof(v_Pointerish[1]) == 2 ? 1 : -1];
typedef char check_60[sizeof(v_Pointerish == 0) == 1 ? 1 : -1];
typedef char check_61[sizeof(v_Cmp == v_Cmp) == 1 ? 1 : -1];
typedef char check_62[sizeof(v_Cmp == v_Cmp) == 1 ? 1 : -1];
// The free operator matches both operands without a user conversion and gives R2. The member can't
// take part, as nothing converts int to Cmp.
typedef char check_63[sizeof(v_Cmp == 1) == 2 ? 1 : -1];
// Operands are not swapped to reach the user operators. The right side goes through operator int
// and the built-in comparison yields a bool of size 1.
typedef char check_64[sizeof(1 == v_Cmp) == 1 ? 1 : -1];
// The free operator is better on the left, the built-in int == long on the right, so neither wins.
// With v_char both promote the right operand to int, and the left one decides.
int check_65 = sizeof(v_Cmp == v_long);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
typedef char check_66[sizeof(v_long == v_Cmp) == 1 ? 1 : -1];
typedef char check_67[sizeof(v_Cmp == v_char) == 2 ? 1 : -1];
typedef char check_68[sizeof(v_char == v_Cmp) == 1 ? 1 : -1];
int check_69 = sizeof(v_Cmp == 1L);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
typedef char check_70[sizeof(1L == v_Cmp) == 1 ? 1 : -1];
typedef char check_71[sizeof(v_Shift << 1) == 3 ? 1 : -1];
// long matches the free operator<< exactly, giving R1, while the member would need a conversion to
// int.
typedef char check_72[sizeof(v_Shift << 1L) == 1 ? 1 : -1];
typedef char check_73[sizeof(v_Shift << v_char) == 3 ? 1 : -1];
typedef char check_74[sizeof(v_Shift << v_short) == 3 ? 1 : -1];
int check_75 = sizeof(v_Shift << v_uint);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
typedef char check_76[sizeof(++v_Inc) == 1 ? 1 : -1];
typedef char check_77[sizeof(v_Inc++) == 2 ? 1 : -1];
typedef char check_78[sizeof(!v_Inc) == 3 ? 1 : -1];
typedef char check_79[sizeof(v_int + v_OneArith) == 2 ? 1 : -1];
typedef char check_80[sizeof(v_OneArith + v_OneArith) == 2 ? 1 : -1];
typedef char check_81[sizeof(v_OneArith + v_ToLong) == 4 ? 1 : -1];
// operator int and operator float each feed a different built-in multiplication, and neither is
// preferred.
int check_82 = sizeof(v_IntFloat * 2);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
int check_83 = sizeof(v_TwoArith + v_TwoArith);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
int check_84 = sizeof(v_CharShort + 1);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe418]
int check_85 = sizeof(-v_CharShort);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe418]
int check_86 = sizeof(v_IntRef + 1);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe418]
typedef char check_87[sizeof(v_pint + v_ShortLong) == 2 ? 1 : -1];
// Built-in subscripting accepts the pointer on either side. The index must become a 16-bit int:
// short gets there by promotion, long by conversion, so operator short is used and the element is
// an int of 2 bytes.
typedef char check_88[sizeof(v_ShortLong[v_pint]) == 2 ? 1 : -1];
int check_89 = sizeof(v_IntFloat < v_IntFloat);
// CHECK: operator-table.cpp",[[# @LINE - 1]]  Error[Pe350]
// CHECK: Errors: 20
