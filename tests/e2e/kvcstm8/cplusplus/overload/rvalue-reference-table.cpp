// Overload resolution checked against avr-g++ (int of 16 bits, as here): each line below the
// declarations is one call, with the size of the function avr-g++ chose or, where it found the
// call ambiguous or matching nothing, the error it must give. Written by
// tools/overload_diff/overload_diff.py rvalues --write; 238 calls, 138 of them errors.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --error_limit=0 --c++0x %s > %t.out 2>&1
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
const int c_int = 1;
int make_int();
A make_A();
B make_B();
const A make_cA();
R1 f_0(const int &);
R2 f_0(int &&);
R1 f_1(const int &);
R2 f_1(int &&);
R1 f_2(const int &);
R2 f_2(int &&);
R1 f_3(const int &);
R2 f_3(int &&);
R1 f_4(const int &);
R2 f_4(int &&);
R1 f_5(const int &);
R2 f_5(int &&);
R1 f_6(const int &);
R2 f_6(int &&);
R1 f_7(const int &);
R2 f_7(int &&);
R1 f_8(const int &);
R2 f_8(int &&);
R1 f_9(const int &);
R2 f_9(int &&);
R1 f_10(const int &);
R2 f_10(int &&);
R1 f_11(const int &);
R2 f_11(int &&);
R1 f_12(const int &);
R2 f_12(int &&);
R1 f_13(const int &);
R2 f_13(int &&);
R1 f_14(const int &);
R2 f_14(int &&);
R1 f_15(const int &);
R2 f_15(int &&);
R1 f_16(const int &);
R2 f_16(int &&);
R1 f_17(int &);
R2 f_17(int &&);
R1 f_18(int &);
R2 f_18(int &&);
R1 f_19(int &);
R2 f_19(int &&);
R1 f_20(int &);
R2 f_20(int &&);
R1 f_21(int &);
R2 f_21(int &&);
R1 f_22(int &);
R2 f_22(int &&);
R1 f_23(int &);
R2 f_23(int &&);
R1 f_24(int &);
R2 f_24(int &&);
R1 f_25(int &);
R2 f_25(int &&);
R1 f_26(int &);
R2 f_26(int &&);
R1 f_27(int &);
R2 f_27(int &&);
R1 f_28(int &);
R2 f_28(int &&);
R1 f_29(int &);
R2 f_29(int &&);
R1 f_30(int &);
R2 f_30(int &&);
R1 f_31(int &);
R2 f_31(int &&);
R1 f_32(int &);
R2 f_32(int &&);
R1 f_33(int &);
R2 f_33(int &&);
R1 f_34(int);
R2 f_34(int &&);
R1 f_35(int);
R2 f_35(int &&);
R1 f_36(int);
R2 f_36(int &&);
R1 f_37(int);
R2 f_37(int &&);
R1 f_38(int);
R2 f_38(int &&);
R1 f_39(int);
R2 f_39(int &&);
R1 f_40(int);
R2 f_40(int &&);
R1 f_41(int);
R2 f_41(int &&);
R1 f_42(int);
R2 f_42(int &&);
R1 f_43(int);
R2 f_43(int &&);
R1 f_44(int);
R2 f_44(int &&);
R1 f_45(int);
R2 f_45(int &&);
R1 f_46(int);
R2 f_46(int &&);
R1 f_47(int);
R2 f_47(int &&);
R1 f_48(int);
R2 f_48(int &&);
R1 f_49(int);
R2 f_49(int &&);
R1 f_50(int);
R2 f_50(int &&);
R1 f_51(int &);
R2 f_51(const int &);
R3 f_51(int &&);
R1 f_52(int &);
R2 f_52(const int &);
R3 f_52(int &&);
R1 f_53(int &);
R2 f_53(const int &);
R3 f_53(int &&);
R1 f_54(int &);
R2 f_54(const int &);
R3 f_54(int &&);
R1 f_55(int &);
R2 f_55(const int &);
R3 f_55(int &&);
R1 f_56(int &);
R2 f_56(const int &);
R3 f_56(int &&);
R1 f_57(int &);
R2 f_57(const int &);
R3 f_57(int &&);
R1 f_58(int &);
R2 f_58(const int &);
R3 f_58(int &&);
R1 f_59(int &);
R2 f_59(const int &);
R3 f_59(int &&);
R1 f_60(int &);
R2 f_60(const int &);
R3 f_60(int &&);
R1 f_61(int &);
R2 f_61(const int &);
R3 f_61(int &&);
R1 f_62(int &);
R2 f_62(const int &);
R3 f_62(int &&);
R1 f_63(int &);
R2 f_63(const int &);
R3 f_63(int &&);
R1 f_64(int &);
R2 f_64(const int &);
R3 f_64(int &&);
R1 f_65(int &);
R2 f_65(const int &);
R3 f_65(int &&);
R1 f_66(int &);
R2 f_66(const int &);
R3 f_66(int &&);
R1 f_67(int &);
R2 f_67(const int &);
R3 f_67(int &&);
R1 f_68(const A &);
R2 f_68(A &&);
R1 f_69(const A &);
R2 f_69(A &&);
R1 f_70(const A &);
R2 f_70(A &&);
R1 f_71(const A &);
R2 f_71(A &&);
R1 f_72(const A &);
R2 f_72(A &&);
R1 f_73(const A &);
R2 f_73(A &&);
R1 f_74(const A &);
R2 f_74(A &&);
R1 f_75(const A &);
R2 f_75(A &&);
R1 f_76(const A &);
R2 f_76(A &&);
R1 f_77(const A &);
R2 f_77(A &&);
R1 f_78(const A &);
R2 f_78(A &&);
R1 f_79(const A &);
R2 f_79(A &&);
R1 f_80(const A &);
R2 f_80(A &&);
R1 f_81(const A &);
R2 f_81(A &&);
R1 f_82(const A &);
R2 f_82(A &&);
R1 f_83(const A &);
R2 f_83(A &&);
R1 f_84(const A &);
R2 f_84(A &&);
R1 f_85(A &);
R2 f_85(A &&);
R1 f_86(A &);
R2 f_86(A &&);
R1 f_87(A &);
R2 f_87(A &&);
R1 f_88(A &);
R2 f_88(A &&);
R1 f_89(A &);
R2 f_89(A &&);
R1 f_90(A &);
R2 f_90(A &&);
R1 f_91(A &);
R2 f_91(A &&);
R1 f_92(A &);
R2 f_92(A &&);
R1 f_93(A &);
R2 f_93(A &&);
R1 f_94(A &);
R2 f_94(A &&);
R1 f_95(A &);
R2 f_95(A &&);
R1 f_96(A &);
R2 f_96(A &&);
R1 f_97(A &);
R2 f_97(A &&);
R1 f_98(A &);
R2 f_98(A &&);
R1 f_99(A &);
R2 f_99(A &&);
R1 f_100(A &);
R2 f_100(A &&);
R1 f_101(A &);
R2 f_101(A &&);
R1 f_102(A &);
R2 f_102(const A &);
R3 f_102(A &&);
R1 f_103(A &);
R2 f_103(const A &);
R3 f_103(A &&);
R1 f_104(A &);
R2 f_104(const A &);
R3 f_104(A &&);
R1 f_105(A &);
R2 f_105(const A &);
R3 f_105(A &&);
R1 f_106(A &);
R2 f_106(const A &);
R3 f_106(A &&);
R1 f_107(A &);
R2 f_107(const A &);
R3 f_107(A &&);
R1 f_108(A &);
R2 f_108(const A &);
R3 f_108(A &&);
R1 f_109(A &);
R2 f_109(const A &);
R3 f_109(A &&);
R1 f_110(A &);
R2 f_110(const A &);
R3 f_110(A &&);
R1 f_111(A &);
R2 f_111(const A &);
R3 f_111(A &&);
R1 f_112(A &);
R2 f_112(const A &);
R3 f_112(A &&);
R1 f_113(A &);
R2 f_113(const A &);
R3 f_113(A &&);
R1 f_114(A &);
R2 f_114(const A &);
R3 f_114(A &&);
R1 f_115(A &);
R2 f_115(const A &);
R3 f_115(A &&);
R1 f_116(A &);
R2 f_116(const A &);
R3 f_116(A &&);
R1 f_117(A &);
R2 f_117(const A &);
R3 f_117(A &&);
R1 f_118(A &);
R2 f_118(const A &);
R3 f_118(A &&);
R1 f_119(A &&);
R2 f_119(B &&);
R1 f_120(A &&);
R2 f_120(B &&);
R1 f_121(A &&);
R2 f_121(B &&);
R1 f_122(A &&);
R2 f_122(B &&);
R1 f_123(A &&);
R2 f_123(B &&);
R1 f_124(A &&);
R2 f_124(B &&);
R1 f_125(A &&);
R2 f_125(B &&);
R1 f_126(A &&);
R2 f_126(B &&);
R1 f_127(A &&);
R2 f_127(B &&);
R1 f_128(A &&);
R2 f_128(B &&);
R1 f_129(A &&);
R2 f_129(B &&);
R1 f_130(A &&);
R2 f_130(B &&);
R1 f_131(A &&);
R2 f_131(B &&);
R1 f_132(A &&);
R2 f_132(B &&);
R1 f_133(A &&);
R2 f_133(B &&);
R1 f_134(A &&);
R2 f_134(B &&);
R1 f_135(A &&);
R2 f_135(B &&);
R1 f_136(const B &);
R2 f_136(A &&);
R1 f_137(const B &);
R2 f_137(A &&);
R1 f_138(const B &);
R2 f_138(A &&);
R1 f_139(const B &);
R2 f_139(A &&);
R1 f_140(const B &);
R2 f_140(A &&);
R1 f_141(const B &);
R2 f_141(A &&);
R1 f_142(const B &);
R2 f_142(A &&);
R1 f_143(const B &);
R2 f_143(A &&);
R1 f_144(const B &);
R2 f_144(A &&);
R1 f_145(const B &);
R2 f_145(A &&);
R1 f_146(const B &);
R2 f_146(A &&);
R1 f_147(const B &);
R2 f_147(A &&);
R1 f_148(const B &);
R2 f_148(A &&);
R1 f_149(const B &);
R2 f_149(A &&);
R1 f_150(const B &);
R2 f_150(A &&);
R1 f_151(const B &);
R2 f_151(A &&);
R1 f_152(const B &);
R2 f_152(A &&);
R1 f_153(int &&);
R2 f_153(long);
R1 f_154(int &&);
R2 f_154(long);
R1 f_155(int &&);
R2 f_155(long);
R1 f_156(int &&);
R2 f_156(long);
R1 f_157(int &&);
R2 f_157(long);
R1 f_158(int &&);
R2 f_158(long);
R1 f_159(int &&);
R2 f_159(long);
R1 f_160(int &&);
R2 f_160(long);
R1 f_161(int &&);
R2 f_161(long);
R1 f_162(int &&);
R2 f_162(long);
R1 f_163(int &&);
R2 f_163(long);
R1 f_164(int &&);
R2 f_164(long);
R1 f_165(int &&);
R2 f_165(long);
R1 f_166(int &&);
R2 f_166(long);
R1 f_167(int &&);
R2 f_167(long);
R1 f_168(int &&);
R2 f_168(long);
R1 f_169(int &&);
R2 f_169(long);
R1 f_170(const volatile int &);
R2 f_170(int &&);
R1 f_171(const volatile int &);
R2 f_171(int &&);
R1 f_172(const volatile int &);
R2 f_172(int &&);
R1 f_173(const volatile int &);
R2 f_173(int &&);
R1 f_174(const volatile int &);
R2 f_174(int &&);
R1 f_175(const volatile int &);
R2 f_175(int &&);
R1 f_176(const volatile int &);
R2 f_176(int &&);
R1 f_177(const volatile int &);
R2 f_177(int &&);
R1 f_178(const volatile int &);
R2 f_178(int &&);
R1 f_179(const volatile int &);
R2 f_179(int &&);
R1 f_180(const volatile int &);
R2 f_180(int &&);
R1 f_181(const volatile int &);
R2 f_181(int &&);
R1 f_182(const volatile int &);
R2 f_182(int &&);
R1 f_183(const volatile int &);
R2 f_183(int &&);
R1 f_184(const volatile int &);
R2 f_184(int &&);
R1 f_185(const volatile int &);
R2 f_185(int &&);
R1 f_186(const volatile int &);
R2 f_186(int &&);
R1 f_187(const A &&);
R2 f_187(A &&);
R1 f_188(const A &&);
R2 f_188(A &&);
R1 f_189(const A &&);
R2 f_189(A &&);
R1 f_190(const A &&);
R2 f_190(A &&);
R1 f_191(const A &&);
R2 f_191(A &&);
R1 f_192(const A &&);
R2 f_192(A &&);
R1 f_193(const A &&);
R2 f_193(A &&);
R1 f_194(const A &&);
R2 f_194(A &&);
R1 f_195(const A &&);
R2 f_195(A &&);
R1 f_196(const A &&);
R2 f_196(A &&);
R1 f_197(const A &&);
R2 f_197(A &&);
R1 f_198(const A &&);
R2 f_198(A &&);
R1 f_199(const A &&);
R2 f_199(A &&);
R1 f_200(const A &&);
R2 f_200(A &&);
R1 f_201(const A &&);
R2 f_201(A &&);
R1 f_202(const A &&);
R2 f_202(A &&);
R1 f_203(const A &&);
R2 f_203(A &&);
R1 f_204(const A &&);
R2 f_204(const A &);
R1 f_205(const A &&);
R2 f_205(const A &);
R1 f_206(const A &&);
R2 f_206(const A &);
R1 f_207(const A &&);
R2 f_207(const A &);
R1 f_208(const A &&);
R2 f_208(const A &);
R1 f_209(const A &&);
R2 f_209(const A &);
R1 f_210(const A &&);
R2 f_210(const A &);
R1 f_211(const A &&);
R2 f_211(const A &);
R1 f_212(const A &&);
R2 f_212(const A &);
R1 f_213(const A &&);
R2 f_213(const A &);
R1 f_214(const A &&);
R2 f_214(const A &);
R1 f_215(const A &&);
R2 f_215(const A &);
R1 f_216(const A &&);
R2 f_216(const A &);
R1 f_217(const A &&);
R2 f_217(const A &);
R1 f_218(const A &&);
R2 f_218(const A &);
R1 f_219(const A &&);
R2 f_219(const A &);
R1 f_220(const A &&);
R2 f_220(const A &);
R1 f_221(int &&);
R2 f_221(double);
R1 f_222(int &&);
R2 f_222(double);
R1 f_223(int &&);
R2 f_223(double);
R1 f_224(int &&);
R2 f_224(double);
R1 f_225(int &&);
R2 f_225(double);
R1 f_226(int &&);
R2 f_226(double);
R1 f_227(int &&);
R2 f_227(double);
R1 f_228(int &&);
R2 f_228(double);
R1 f_229(int &&);
R2 f_229(double);
R1 f_230(int &&);
R2 f_230(double);
R1 f_231(int &&);
R2 f_231(double);
R1 f_232(int &&);
R2 f_232(double);
R1 f_233(int &&);
R2 f_233(double);
R1 f_234(int &&);
R2 f_234(double);
R1 f_235(int &&);
R2 f_235(double);
R1 f_236(int &&);
R2 f_236(double);
R1 f_237(int &&);
R2 f_237(double);
typedef char check_0[sizeof(f_0(v_int)) == 1 ? 1 : -1];
typedef char check_1[sizeof(f_1(c_int)) == 1 ? 1 : -1];
typedef char check_2[sizeof(f_2(1)) == 2 ? 1 : -1];
typedef char check_3[sizeof(f_3(v_int + 1)) == 2 ? 1 : -1];
typedef char check_4[sizeof(f_4(static_cast<int &&>(v_int))) == 2 ? 1 : -1];
typedef char check_5[sizeof(f_5(make_int())) == 2 ? 1 : -1];
typedef char check_6[sizeof(f_6((int &&)v_int)) == 2 ? 1 : -1];
int check_7 = sizeof(f_7(v_A));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_8 = sizeof(f_8(v_B));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_9 = sizeof(f_9(make_A()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_10 = sizeof(f_10(make_B()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_11 = sizeof(f_11(make_cA()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_12 = sizeof(f_12(A()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_13 = sizeof(f_13(static_cast<A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_14 = sizeof(f_14(static_cast<B &&>(v_B)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_15 = sizeof(f_15(static_cast<const A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_16[sizeof(f_16(v_double + 1)) == 2 ? 1 : -1];
typedef char check_17[sizeof(f_17(v_int)) == 1 ? 1 : -1];
int check_18 = sizeof(f_18(c_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_19[sizeof(f_19(1)) == 2 ? 1 : -1];
typedef char check_20[sizeof(f_20(v_int + 1)) == 2 ? 1 : -1];
typedef char check_21[sizeof(f_21(static_cast<int &&>(v_int))) == 2 ? 1 : -1];
typedef char check_22[sizeof(f_22(make_int())) == 2 ? 1 : -1];
typedef char check_23[sizeof(f_23((int &&)v_int)) == 2 ? 1 : -1];
int check_24 = sizeof(f_24(v_A));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_25 = sizeof(f_25(v_B));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_26 = sizeof(f_26(make_A()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_27 = sizeof(f_27(make_B()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_28 = sizeof(f_28(make_cA()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_29 = sizeof(f_29(A()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_30 = sizeof(f_30(static_cast<A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_31 = sizeof(f_31(static_cast<B &&>(v_B)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_32 = sizeof(f_32(static_cast<const A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_33[sizeof(f_33(v_double + 1)) == 2 ? 1 : -1];
typedef char check_34[sizeof(f_34(v_int)) == 1 ? 1 : -1];
typedef char check_35[sizeof(f_35(c_int)) == 1 ? 1 : -1];
int check_36 = sizeof(f_36(1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_37 = sizeof(f_37(v_int + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_38 = sizeof(f_38(static_cast<int &&>(v_int)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_39 = sizeof(f_39(make_int()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_40 = sizeof(f_40((int &&)v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_41 = sizeof(f_41(v_A));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_42 = sizeof(f_42(v_B));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_43 = sizeof(f_43(make_A()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_44 = sizeof(f_44(make_B()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_45 = sizeof(f_45(make_cA()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_46 = sizeof(f_46(A()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_47 = sizeof(f_47(static_cast<A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_48 = sizeof(f_48(static_cast<B &&>(v_B)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_49 = sizeof(f_49(static_cast<const A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_50 = sizeof(f_50(v_double + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_51[sizeof(f_51(v_int)) == 1 ? 1 : -1];
typedef char check_52[sizeof(f_52(c_int)) == 2 ? 1 : -1];
typedef char check_53[sizeof(f_53(1)) == 3 ? 1 : -1];
typedef char check_54[sizeof(f_54(v_int + 1)) == 3 ? 1 : -1];
typedef char check_55[sizeof(f_55(static_cast<int &&>(v_int))) == 3 ? 1 : -1];
typedef char check_56[sizeof(f_56(make_int())) == 3 ? 1 : -1];
typedef char check_57[sizeof(f_57((int &&)v_int)) == 3 ? 1 : -1];
int check_58 = sizeof(f_58(v_A));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_59 = sizeof(f_59(v_B));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_60 = sizeof(f_60(make_A()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_61 = sizeof(f_61(make_B()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_62 = sizeof(f_62(make_cA()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_63 = sizeof(f_63(A()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_64 = sizeof(f_64(static_cast<A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_65 = sizeof(f_65(static_cast<B &&>(v_B)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_66 = sizeof(f_66(static_cast<const A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_67[sizeof(f_67(v_double + 1)) == 3 ? 1 : -1];
int check_68 = sizeof(f_68(v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_69 = sizeof(f_69(c_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_70 = sizeof(f_70(1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_71 = sizeof(f_71(v_int + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_72 = sizeof(f_72(static_cast<int &&>(v_int)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_73 = sizeof(f_73(make_int()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_74 = sizeof(f_74((int &&)v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_75[sizeof(f_75(v_A)) == 1 ? 1 : -1];
typedef char check_76[sizeof(f_76(v_B)) == 1 ? 1 : -1];
typedef char check_77[sizeof(f_77(make_A())) == 2 ? 1 : -1];
typedef char check_78[sizeof(f_78(make_B())) == 2 ? 1 : -1];
typedef char check_79[sizeof(f_79(make_cA())) == 1 ? 1 : -1];
typedef char check_80[sizeof(f_80(A())) == 2 ? 1 : -1];
typedef char check_81[sizeof(f_81(static_cast<A &&>(v_A))) == 2 ? 1 : -1];
typedef char check_82[sizeof(f_82(static_cast<B &&>(v_B))) == 2 ? 1 : -1];
typedef char check_83[sizeof(f_83(static_cast<const A &&>(v_A))) == 1 ? 1 : -1];
int check_84 = sizeof(f_84(v_double + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_85 = sizeof(f_85(v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_86 = sizeof(f_86(c_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_87 = sizeof(f_87(1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_88 = sizeof(f_88(v_int + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_89 = sizeof(f_89(static_cast<int &&>(v_int)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_90 = sizeof(f_90(make_int()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_91 = sizeof(f_91((int &&)v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_92[sizeof(f_92(v_A)) == 1 ? 1 : -1];
typedef char check_93[sizeof(f_93(v_B)) == 1 ? 1 : -1];
typedef char check_94[sizeof(f_94(make_A())) == 2 ? 1 : -1];
typedef char check_95[sizeof(f_95(make_B())) == 2 ? 1 : -1];
int check_96 = sizeof(f_96(make_cA()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_97[sizeof(f_97(A())) == 2 ? 1 : -1];
typedef char check_98[sizeof(f_98(static_cast<A &&>(v_A))) == 2 ? 1 : -1];
typedef char check_99[sizeof(f_99(static_cast<B &&>(v_B))) == 2 ? 1 : -1];
int check_100 = sizeof(f_100(static_cast<const A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_101 = sizeof(f_101(v_double + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_102 = sizeof(f_102(v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_103 = sizeof(f_103(c_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_104 = sizeof(f_104(1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_105 = sizeof(f_105(v_int + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_106 = sizeof(f_106(static_cast<int &&>(v_int)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_107 = sizeof(f_107(make_int()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_108 = sizeof(f_108((int &&)v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_109[sizeof(f_109(v_A)) == 1 ? 1 : -1];
typedef char check_110[sizeof(f_110(v_B)) == 1 ? 1 : -1];
typedef char check_111[sizeof(f_111(make_A())) == 3 ? 1 : -1];
typedef char check_112[sizeof(f_112(make_B())) == 3 ? 1 : -1];
typedef char check_113[sizeof(f_113(make_cA())) == 2 ? 1 : -1];
typedef char check_114[sizeof(f_114(A())) == 3 ? 1 : -1];
typedef char check_115[sizeof(f_115(static_cast<A &&>(v_A))) == 3 ? 1 : -1];
typedef char check_116[sizeof(f_116(static_cast<B &&>(v_B))) == 3 ? 1 : -1];
typedef char check_117[sizeof(f_117(static_cast<const A &&>(v_A))) == 2 ? 1 : -1];
int check_118 = sizeof(f_118(v_double + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_119 = sizeof(f_119(v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_120 = sizeof(f_120(c_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_121 = sizeof(f_121(1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_122 = sizeof(f_122(v_int + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_123 = sizeof(f_123(static_cast<int &&>(v_int)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_124 = sizeof(f_124(make_int()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_125 = sizeof(f_125((int &&)v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_126 = sizeof(f_126(v_A));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_127 = sizeof(f_127(v_B));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_128[sizeof(f_128(make_A())) == 1 ? 1 : -1];
typedef char check_129[sizeof(f_129(make_B())) == 2 ? 1 : -1];
int check_130 = sizeof(f_130(make_cA()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_131[sizeof(f_131(A())) == 1 ? 1 : -1];
typedef char check_132[sizeof(f_132(static_cast<A &&>(v_A))) == 1 ? 1 : -1];
typedef char check_133[sizeof(f_133(static_cast<B &&>(v_B))) == 2 ? 1 : -1];
int check_134 = sizeof(f_134(static_cast<const A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_135 = sizeof(f_135(v_double + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_136 = sizeof(f_136(v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_137 = sizeof(f_137(c_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_138 = sizeof(f_138(1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_139 = sizeof(f_139(v_int + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_140 = sizeof(f_140(static_cast<int &&>(v_int)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_141 = sizeof(f_141(make_int()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_142 = sizeof(f_142((int &&)v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_143 = sizeof(f_143(v_A));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_144[sizeof(f_144(v_B)) == 1 ? 1 : -1];
typedef char check_145[sizeof(f_145(make_A())) == 2 ? 1 : -1];
typedef char check_146[sizeof(f_146(make_B())) == 1 ? 1 : -1];
int check_147 = sizeof(f_147(make_cA()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_148[sizeof(f_148(A())) == 2 ? 1 : -1];
typedef char check_149[sizeof(f_149(static_cast<A &&>(v_A))) == 2 ? 1 : -1];
typedef char check_150[sizeof(f_150(static_cast<B &&>(v_B))) == 1 ? 1 : -1];
int check_151 = sizeof(f_151(static_cast<const A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_152 = sizeof(f_152(v_double + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_153[sizeof(f_153(v_int)) == 2 ? 1 : -1];
typedef char check_154[sizeof(f_154(c_int)) == 2 ? 1 : -1];
typedef char check_155[sizeof(f_155(1)) == 1 ? 1 : -1];
typedef char check_156[sizeof(f_156(v_int + 1)) == 1 ? 1 : -1];
typedef char check_157[sizeof(f_157(static_cast<int &&>(v_int))) == 1 ? 1 : -1];
typedef char check_158[sizeof(f_158(make_int())) == 1 ? 1 : -1];
typedef char check_159[sizeof(f_159((int &&)v_int)) == 1 ? 1 : -1];
int check_160 = sizeof(f_160(v_A));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_161 = sizeof(f_161(v_B));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_162 = sizeof(f_162(make_A()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_163 = sizeof(f_163(make_B()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_164 = sizeof(f_164(make_cA()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_165 = sizeof(f_165(A()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_166 = sizeof(f_166(static_cast<A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_167 = sizeof(f_167(static_cast<B &&>(v_B)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_168 = sizeof(f_168(static_cast<const A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_169 = sizeof(f_169(v_double + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_170[sizeof(f_170(v_int)) == 1 ? 1 : -1];
typedef char check_171[sizeof(f_171(c_int)) == 1 ? 1 : -1];
typedef char check_172[sizeof(f_172(1)) == 2 ? 1 : -1];
typedef char check_173[sizeof(f_173(v_int + 1)) == 2 ? 1 : -1];
typedef char check_174[sizeof(f_174(static_cast<int &&>(v_int))) == 2 ? 1 : -1];
typedef char check_175[sizeof(f_175(make_int())) == 2 ? 1 : -1];
typedef char check_176[sizeof(f_176((int &&)v_int)) == 2 ? 1 : -1];
int check_177 = sizeof(f_177(v_A));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_178 = sizeof(f_178(v_B));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_179 = sizeof(f_179(make_A()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_180 = sizeof(f_180(make_B()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_181 = sizeof(f_181(make_cA()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_182 = sizeof(f_182(A()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_183 = sizeof(f_183(static_cast<A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_184 = sizeof(f_184(static_cast<B &&>(v_B)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_185 = sizeof(f_185(static_cast<const A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_186[sizeof(f_186(v_double + 1)) == 2 ? 1 : -1];
int check_187 = sizeof(f_187(v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_188 = sizeof(f_188(c_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_189 = sizeof(f_189(1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_190 = sizeof(f_190(v_int + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_191 = sizeof(f_191(static_cast<int &&>(v_int)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_192 = sizeof(f_192(make_int()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_193 = sizeof(f_193((int &&)v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_194 = sizeof(f_194(v_A));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_195 = sizeof(f_195(v_B));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_196[sizeof(f_196(make_A())) == 2 ? 1 : -1];
typedef char check_197[sizeof(f_197(make_B())) == 2 ? 1 : -1];
typedef char check_198[sizeof(f_198(make_cA())) == 1 ? 1 : -1];
typedef char check_199[sizeof(f_199(A())) == 2 ? 1 : -1];
typedef char check_200[sizeof(f_200(static_cast<A &&>(v_A))) == 2 ? 1 : -1];
typedef char check_201[sizeof(f_201(static_cast<B &&>(v_B))) == 2 ? 1 : -1];
typedef char check_202[sizeof(f_202(static_cast<const A &&>(v_A))) == 1 ? 1 : -1];
int check_203 = sizeof(f_203(v_double + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_204 = sizeof(f_204(v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_205 = sizeof(f_205(c_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_206 = sizeof(f_206(1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_207 = sizeof(f_207(v_int + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_208 = sizeof(f_208(static_cast<int &&>(v_int)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_209 = sizeof(f_209(make_int()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_210 = sizeof(f_210((int &&)v_int));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_211[sizeof(f_211(v_A)) == 2 ? 1 : -1];
typedef char check_212[sizeof(f_212(v_B)) == 2 ? 1 : -1];
typedef char check_213[sizeof(f_213(make_A())) == 1 ? 1 : -1];
typedef char check_214[sizeof(f_214(make_B())) == 1 ? 1 : -1];
typedef char check_215[sizeof(f_215(make_cA())) == 1 ? 1 : -1];
typedef char check_216[sizeof(f_216(A())) == 1 ? 1 : -1];
typedef char check_217[sizeof(f_217(static_cast<A &&>(v_A))) == 1 ? 1 : -1];
typedef char check_218[sizeof(f_218(static_cast<B &&>(v_B))) == 1 ? 1 : -1];
typedef char check_219[sizeof(f_219(static_cast<const A &&>(v_A))) == 1 ? 1 : -1];
int check_220 = sizeof(f_220(v_double + 1));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_221[sizeof(f_221(v_int)) == 2 ? 1 : -1];
typedef char check_222[sizeof(f_222(c_int)) == 2 ? 1 : -1];
typedef char check_223[sizeof(f_223(1)) == 1 ? 1 : -1];
typedef char check_224[sizeof(f_224(v_int + 1)) == 1 ? 1 : -1];
typedef char check_225[sizeof(f_225(static_cast<int &&>(v_int))) == 1 ? 1 : -1];
typedef char check_226[sizeof(f_226(make_int())) == 1 ? 1 : -1];
typedef char check_227[sizeof(f_227((int &&)v_int)) == 1 ? 1 : -1];
int check_228 = sizeof(f_228(v_A));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_229 = sizeof(f_229(v_B));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_230 = sizeof(f_230(make_A()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_231 = sizeof(f_231(make_B()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_232 = sizeof(f_232(make_cA()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_233 = sizeof(f_233(A()));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_234 = sizeof(f_234(static_cast<A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_235 = sizeof(f_235(static_cast<B &&>(v_B)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_236 = sizeof(f_236(static_cast<const A &&>(v_A)));
// CHECK: rvalue-reference-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_237[sizeof(f_237(v_double + 1)) == 2 ? 1 : -1];
// CHECK: Errors: 138
