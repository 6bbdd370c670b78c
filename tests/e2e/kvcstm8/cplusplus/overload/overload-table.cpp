// Overload resolution checked against avr-g++ (int of 16 bits, as here): each line below the
// declarations is one call, with the size of the function avr-g++ chose or, where it found the
// call ambiguous or matching nothing, the error it must give. Written by
// tools/overload_diff/overload_diff.py table --write; 961 calls, 642 of them errors.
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
R1 f_0(int);
R2 f_0(long);
R1 f_1(int);
R2 f_1(long);
R1 f_2(int);
R2 f_2(long);
R1 f_3(int);
R2 f_3(long);
R1 f_4(int);
R2 f_4(long);
R1 f_5(int);
R2 f_5(long);
R1 f_6(int);
R2 f_6(long);
R1 f_7(int);
R2 f_7(long);
R1 f_8(int);
R2 f_8(long);
R1 f_9(int);
R2 f_9(long);
R1 f_10(int);
R2 f_10(long);
R1 f_11(int);
R2 f_11(long);
R1 f_12(int);
R2 f_12(long);
R1 f_13(int);
R2 f_13(long);
R1 f_14(int);
R2 f_14(long);
R1 f_15(int);
R2 f_15(long);
R1 f_16(int);
R2 f_16(long);
R1 f_17(int);
R2 f_17(long);
R1 f_18(int);
R2 f_18(long);
R1 f_19(int);
R2 f_19(long);
R1 f_20(int);
R2 f_20(long);
R1 f_21(int);
R2 f_21(long);
R1 f_22(int);
R2 f_22(long);
R1 f_23(int);
R2 f_23(long);
R1 f_24(int);
R2 f_24(long);
R1 f_25(int);
R2 f_25(long);
R1 f_26(int);
R2 f_26(long);
R1 f_27(int);
R2 f_27(long);
R1 f_28(int);
R2 f_28(long);
R1 f_29(int);
R2 f_29(long);
R1 f_30(int);
R2 f_30(long);
R1 f_31(int);
R2 f_31(long);
R1 f_32(int);
R2 f_32(long);
R1 f_33(int);
R2 f_33(long);
R1 f_34(int);
R2 f_34(long);
R1 f_35(int);
R2 f_35(long);
R1 f_36(int);
R2 f_36(long);
R1 f_37(int);
R2 f_37(long);
R1 f_38(int);
R2 f_38(long);
R1 f_39(int);
R2 f_39(unsigned);
R1 f_40(int);
R2 f_40(unsigned);
R1 f_41(int);
R2 f_41(unsigned);
R1 f_42(int);
R2 f_42(unsigned);
R1 f_43(int);
R2 f_43(unsigned);
R1 f_44(int);
R2 f_44(unsigned);
R1 f_45(int);
R2 f_45(unsigned);
R1 f_46(int);
R2 f_46(unsigned);
R1 f_47(int);
R2 f_47(unsigned);
R1 f_48(int);
R2 f_48(unsigned);
R1 f_49(int);
R2 f_49(unsigned);
R1 f_50(int);
R2 f_50(unsigned);
R1 f_51(int);
R2 f_51(unsigned);
R1 f_52(int);
R2 f_52(unsigned);
R1 f_53(int);
R2 f_53(unsigned);
R1 f_54(int);
R2 f_54(unsigned);
R1 f_55(int);
R2 f_55(unsigned);
R1 f_56(int);
R2 f_56(unsigned);
R1 f_57(int);
R2 f_57(unsigned);
R1 f_58(int);
R2 f_58(unsigned);
R1 f_59(int);
R2 f_59(unsigned);
R1 f_60(int);
R2 f_60(unsigned);
R1 f_61(int);
R2 f_61(unsigned);
R1 f_62(int);
R2 f_62(unsigned);
R1 f_63(int);
R2 f_63(unsigned);
R1 f_64(int);
R2 f_64(unsigned);
R1 f_65(int);
R2 f_65(unsigned);
R1 f_66(int);
R2 f_66(unsigned);
R1 f_67(int);
R2 f_67(unsigned);
R1 f_68(int);
R2 f_68(unsigned);
R1 f_69(int);
R2 f_69(unsigned);
R1 f_70(int);
R2 f_70(unsigned);
R1 f_71(int);
R2 f_71(unsigned);
R1 f_72(int);
R2 f_72(unsigned);
R1 f_73(int);
R2 f_73(unsigned);
R1 f_74(int);
R2 f_74(unsigned);
R1 f_75(int);
R2 f_75(unsigned);
R1 f_76(int);
R2 f_76(unsigned);
R1 f_77(int);
R2 f_77(unsigned);
R1 f_78(long);
R2 f_78(unsigned long);
R1 f_79(long);
R2 f_79(unsigned long);
R1 f_80(long);
R2 f_80(unsigned long);
R1 f_81(long);
R2 f_81(unsigned long);
R1 f_82(long);
R2 f_82(unsigned long);
R1 f_83(long);
R2 f_83(unsigned long);
R1 f_84(long);
R2 f_84(unsigned long);
R1 f_85(long);
R2 f_85(unsigned long);
R1 f_86(long);
R2 f_86(unsigned long);
R1 f_87(long);
R2 f_87(unsigned long);
R1 f_88(long);
R2 f_88(unsigned long);
R1 f_89(long);
R2 f_89(unsigned long);
R1 f_90(long);
R2 f_90(unsigned long);
R1 f_91(long);
R2 f_91(unsigned long);
R1 f_92(long);
R2 f_92(unsigned long);
R1 f_93(long);
R2 f_93(unsigned long);
R1 f_94(long);
R2 f_94(unsigned long);
R1 f_95(long);
R2 f_95(unsigned long);
R1 f_96(long);
R2 f_96(unsigned long);
R1 f_97(long);
R2 f_97(unsigned long);
R1 f_98(long);
R2 f_98(unsigned long);
R1 f_99(long);
R2 f_99(unsigned long);
R1 f_100(long);
R2 f_100(unsigned long);
R1 f_101(long);
R2 f_101(unsigned long);
R1 f_102(long);
R2 f_102(unsigned long);
R1 f_103(long);
R2 f_103(unsigned long);
R1 f_104(long);
R2 f_104(unsigned long);
R1 f_105(long);
R2 f_105(unsigned long);
R1 f_106(long);
R2 f_106(unsigned long);
R1 f_107(long);
R2 f_107(unsigned long);
R1 f_108(long);
R2 f_108(unsigned long);
R1 f_109(long);
R2 f_109(unsigned long);
R1 f_110(long);
R2 f_110(unsigned long);
R1 f_111(long);
R2 f_111(unsigned long);
R1 f_112(long);
R2 f_112(unsigned long);
R1 f_113(long);
R2 f_113(unsigned long);
R1 f_114(long);
R2 f_114(unsigned long);
R1 f_115(long);
R2 f_115(unsigned long);
R1 f_116(long);
R2 f_116(unsigned long);
R1 f_117(float);
R2 f_117(double);
R1 f_118(float);
R2 f_118(double);
R1 f_119(float);
R2 f_119(double);
R1 f_120(float);
R2 f_120(double);
R1 f_121(float);
R2 f_121(double);
R1 f_122(float);
R2 f_122(double);
R1 f_123(float);
R2 f_123(double);
R1 f_124(float);
R2 f_124(double);
R1 f_125(float);
R2 f_125(double);
R1 f_126(float);
R2 f_126(double);
R1 f_127(float);
R2 f_127(double);
R1 f_128(float);
R2 f_128(double);
R1 f_129(float);
R2 f_129(double);
R1 f_130(float);
R2 f_130(double);
R1 f_131(float);
R2 f_131(double);
R1 f_132(float);
R2 f_132(double);
R1 f_133(float);
R2 f_133(double);
R1 f_134(float);
R2 f_134(double);
R1 f_135(float);
R2 f_135(double);
R1 f_136(float);
R2 f_136(double);
R1 f_137(float);
R2 f_137(double);
R1 f_138(float);
R2 f_138(double);
R1 f_139(float);
R2 f_139(double);
R1 f_140(float);
R2 f_140(double);
R1 f_141(float);
R2 f_141(double);
R1 f_142(float);
R2 f_142(double);
R1 f_143(float);
R2 f_143(double);
R1 f_144(float);
R2 f_144(double);
R1 f_145(float);
R2 f_145(double);
R1 f_146(float);
R2 f_146(double);
R1 f_147(float);
R2 f_147(double);
R1 f_148(float);
R2 f_148(double);
R1 f_149(float);
R2 f_149(double);
R1 f_150(float);
R2 f_150(double);
R1 f_151(float);
R2 f_151(double);
R1 f_152(float);
R2 f_152(double);
R1 f_153(float);
R2 f_153(double);
R1 f_154(float);
R2 f_154(double);
R1 f_155(float);
R2 f_155(double);
R1 f_156(int);
R2 f_156(double);
R1 f_157(int);
R2 f_157(double);
R1 f_158(int);
R2 f_158(double);
R1 f_159(int);
R2 f_159(double);
R1 f_160(int);
R2 f_160(double);
R1 f_161(int);
R2 f_161(double);
R1 f_162(int);
R2 f_162(double);
R1 f_163(int);
R2 f_163(double);
R1 f_164(int);
R2 f_164(double);
R1 f_165(int);
R2 f_165(double);
R1 f_166(int);
R2 f_166(double);
R1 f_167(int);
R2 f_167(double);
R1 f_168(int);
R2 f_168(double);
R1 f_169(int);
R2 f_169(double);
R1 f_170(int);
R2 f_170(double);
R1 f_171(int);
R2 f_171(double);
R1 f_172(int);
R2 f_172(double);
R1 f_173(int);
R2 f_173(double);
R1 f_174(int);
R2 f_174(double);
R1 f_175(int);
R2 f_175(double);
R1 f_176(int);
R2 f_176(double);
R1 f_177(int);
R2 f_177(double);
R1 f_178(int);
R2 f_178(double);
R1 f_179(int);
R2 f_179(double);
R1 f_180(int);
R2 f_180(double);
R1 f_181(int);
R2 f_181(double);
R1 f_182(int);
R2 f_182(double);
R1 f_183(int);
R2 f_183(double);
R1 f_184(int);
R2 f_184(double);
R1 f_185(int);
R2 f_185(double);
R1 f_186(int);
R2 f_186(double);
R1 f_187(int);
R2 f_187(double);
R1 f_188(int);
R2 f_188(double);
R1 f_189(int);
R2 f_189(double);
R1 f_190(int);
R2 f_190(double);
R1 f_191(int);
R2 f_191(double);
R1 f_192(int);
R2 f_192(double);
R1 f_193(int);
R2 f_193(double);
R1 f_194(int);
R2 f_194(double);
R1 f_195(char);
R2 f_195(int);
R3 f_195(long);
R1 f_196(char);
R2 f_196(int);
R3 f_196(long);
R1 f_197(char);
R2 f_197(int);
R3 f_197(long);
R1 f_198(char);
R2 f_198(int);
R3 f_198(long);
R1 f_199(char);
R2 f_199(int);
R3 f_199(long);
R1 f_200(char);
R2 f_200(int);
R3 f_200(long);
R1 f_201(char);
R2 f_201(int);
R3 f_201(long);
R1 f_202(char);
R2 f_202(int);
R3 f_202(long);
R1 f_203(char);
R2 f_203(int);
R3 f_203(long);
R1 f_204(char);
R2 f_204(int);
R3 f_204(long);
R1 f_205(char);
R2 f_205(int);
R3 f_205(long);
R1 f_206(char);
R2 f_206(int);
R3 f_206(long);
R1 f_207(char);
R2 f_207(int);
R3 f_207(long);
R1 f_208(char);
R2 f_208(int);
R3 f_208(long);
R1 f_209(char);
R2 f_209(int);
R3 f_209(long);
R1 f_210(char);
R2 f_210(int);
R3 f_210(long);
R1 f_211(char);
R2 f_211(int);
R3 f_211(long);
R1 f_212(char);
R2 f_212(int);
R3 f_212(long);
R1 f_213(char);
R2 f_213(int);
R3 f_213(long);
R1 f_214(char);
R2 f_214(int);
R3 f_214(long);
R1 f_215(char);
R2 f_215(int);
R3 f_215(long);
R1 f_216(char);
R2 f_216(int);
R3 f_216(long);
R1 f_217(char);
R2 f_217(int);
R3 f_217(long);
R1 f_218(char);
R2 f_218(int);
R3 f_218(long);
R1 f_219(char);
R2 f_219(int);
R3 f_219(long);
R1 f_220(char);
R2 f_220(int);
R3 f_220(long);
R1 f_221(char);
R2 f_221(int);
R3 f_221(long);
R1 f_222(char);
R2 f_222(int);
R3 f_222(long);
R1 f_223(char);
R2 f_223(int);
R3 f_223(long);
R1 f_224(char);
R2 f_224(int);
R3 f_224(long);
R1 f_225(char);
R2 f_225(int);
R3 f_225(long);
R1 f_226(char);
R2 f_226(int);
R3 f_226(long);
R1 f_227(char);
R2 f_227(int);
R3 f_227(long);
R1 f_228(char);
R2 f_228(int);
R3 f_228(long);
R1 f_229(char);
R2 f_229(int);
R3 f_229(long);
R1 f_230(char);
R2 f_230(int);
R3 f_230(long);
R1 f_231(char);
R2 f_231(int);
R3 f_231(long);
R1 f_232(char);
R2 f_232(int);
R3 f_232(long);
R1 f_233(char);
R2 f_233(int);
R3 f_233(long);
R1 f_234(bool);
R2 f_234(int);
R1 f_235(bool);
R2 f_235(int);
R1 f_236(bool);
R2 f_236(int);
R1 f_237(bool);
R2 f_237(int);
R1 f_238(bool);
R2 f_238(int);
R1 f_239(bool);
R2 f_239(int);
R1 f_240(bool);
R2 f_240(int);
R1 f_241(bool);
R2 f_241(int);
R1 f_242(bool);
R2 f_242(int);
R1 f_243(bool);
R2 f_243(int);
R1 f_244(bool);
R2 f_244(int);
R1 f_245(bool);
R2 f_245(int);
R1 f_246(bool);
R2 f_246(int);
R1 f_247(bool);
R2 f_247(int);
R1 f_248(bool);
R2 f_248(int);
R1 f_249(bool);
R2 f_249(int);
R1 f_250(bool);
R2 f_250(int);
R1 f_251(bool);
R2 f_251(int);
R1 f_252(bool);
R2 f_252(int);
R1 f_253(bool);
R2 f_253(int);
R1 f_254(bool);
R2 f_254(int);
R1 f_255(bool);
R2 f_255(int);
R1 f_256(bool);
R2 f_256(int);
R1 f_257(bool);
R2 f_257(int);
R1 f_258(bool);
R2 f_258(int);
R1 f_259(bool);
R2 f_259(int);
R1 f_260(bool);
R2 f_260(int);
R1 f_261(bool);
R2 f_261(int);
R1 f_262(bool);
R2 f_262(int);
R1 f_263(bool);
R2 f_263(int);
R1 f_264(bool);
R2 f_264(int);
R1 f_265(bool);
R2 f_265(int);
R1 f_266(bool);
R2 f_266(int);
R1 f_267(bool);
R2 f_267(int);
R1 f_268(bool);
R2 f_268(int);
R1 f_269(bool);
R2 f_269(int);
R1 f_270(bool);
R2 f_270(int);
R1 f_271(bool);
R2 f_271(int);
R1 f_272(bool);
R2 f_272(int);
R1 f_273(void *);
R2 f_273(bool);
R1 f_274(void *);
R2 f_274(bool);
R1 f_275(void *);
R2 f_275(bool);
R1 f_276(void *);
R2 f_276(bool);
R1 f_277(void *);
R2 f_277(bool);
R1 f_278(void *);
R2 f_278(bool);
R1 f_279(void *);
R2 f_279(bool);
R1 f_280(void *);
R2 f_280(bool);
R1 f_281(void *);
R2 f_281(bool);
R1 f_282(void *);
R2 f_282(bool);
R1 f_283(void *);
R2 f_283(bool);
R1 f_284(void *);
R2 f_284(bool);
R1 f_285(void *);
R2 f_285(bool);
R1 f_286(void *);
R2 f_286(bool);
R1 f_287(void *);
R2 f_287(bool);
R1 f_288(void *);
R2 f_288(bool);
R1 f_289(void *);
R2 f_289(bool);
R1 f_290(void *);
R2 f_290(bool);
R1 f_291(void *);
R2 f_291(bool);
R1 f_292(void *);
R2 f_292(bool);
R1 f_293(void *);
R2 f_293(bool);
R1 f_294(void *);
R2 f_294(bool);
R1 f_295(void *);
R2 f_295(bool);
R1 f_296(void *);
R2 f_296(bool);
R1 f_297(void *);
R2 f_297(bool);
R1 f_298(void *);
R2 f_298(bool);
R1 f_299(void *);
R2 f_299(bool);
R1 f_300(void *);
R2 f_300(bool);
R1 f_301(void *);
R2 f_301(bool);
R1 f_302(void *);
R2 f_302(bool);
R1 f_303(void *);
R2 f_303(bool);
R1 f_304(void *);
R2 f_304(bool);
R1 f_305(void *);
R2 f_305(bool);
R1 f_306(void *);
R2 f_306(bool);
R1 f_307(void *);
R2 f_307(bool);
R1 f_308(void *);
R2 f_308(bool);
R1 f_309(void *);
R2 f_309(bool);
R1 f_310(void *);
R2 f_310(bool);
R1 f_311(void *);
R2 f_311(bool);
R1 f_312(const int *);
R2 f_312(const volatile int *);
R1 f_313(const int *);
R2 f_313(const volatile int *);
R1 f_314(const int *);
R2 f_314(const volatile int *);
R1 f_315(const int *);
R2 f_315(const volatile int *);
R1 f_316(const int *);
R2 f_316(const volatile int *);
R1 f_317(const int *);
R2 f_317(const volatile int *);
R1 f_318(const int *);
R2 f_318(const volatile int *);
R1 f_319(const int *);
R2 f_319(const volatile int *);
R1 f_320(const int *);
R2 f_320(const volatile int *);
R1 f_321(const int *);
R2 f_321(const volatile int *);
R1 f_322(const int *);
R2 f_322(const volatile int *);
R1 f_323(const int *);
R2 f_323(const volatile int *);
R1 f_324(const int *);
R2 f_324(const volatile int *);
R1 f_325(const int *);
R2 f_325(const volatile int *);
R1 f_326(const int *);
R2 f_326(const volatile int *);
R1 f_327(const int *);
R2 f_327(const volatile int *);
R1 f_328(const int *);
R2 f_328(const volatile int *);
R1 f_329(const int *);
R2 f_329(const volatile int *);
R1 f_330(const int *);
R2 f_330(const volatile int *);
R1 f_331(const int *);
R2 f_331(const volatile int *);
R1 f_332(const int *);
R2 f_332(const volatile int *);
R1 f_333(const int *);
R2 f_333(const volatile int *);
R1 f_334(const int *);
R2 f_334(const volatile int *);
R1 f_335(const int *);
R2 f_335(const volatile int *);
R1 f_336(const int *);
R2 f_336(const volatile int *);
R1 f_337(const int *);
R2 f_337(const volatile int *);
R1 f_338(const int *);
R2 f_338(const volatile int *);
R1 f_339(const int *);
R2 f_339(const volatile int *);
R1 f_340(const int *);
R2 f_340(const volatile int *);
R1 f_341(const int *);
R2 f_341(const volatile int *);
R1 f_342(const int *);
R2 f_342(const volatile int *);
R1 f_343(const int *);
R2 f_343(const volatile int *);
R1 f_344(const int *);
R2 f_344(const volatile int *);
R1 f_345(const int *);
R2 f_345(const volatile int *);
R1 f_346(const int *);
R2 f_346(const volatile int *);
R1 f_347(const int *);
R2 f_347(const volatile int *);
R1 f_348(const int *);
R2 f_348(const volatile int *);
R1 f_349(const int *);
R2 f_349(const volatile int *);
R1 f_350(const int *);
R2 f_350(const volatile int *);
R1 f_351(A *);
R2 f_351(B *);
R3 f_351(void *);
R1 f_352(A *);
R2 f_352(B *);
R3 f_352(void *);
R1 f_353(A *);
R2 f_353(B *);
R3 f_353(void *);
R1 f_354(A *);
R2 f_354(B *);
R3 f_354(void *);
R1 f_355(A *);
R2 f_355(B *);
R3 f_355(void *);
R1 f_356(A *);
R2 f_356(B *);
R3 f_356(void *);
R1 f_357(A *);
R2 f_357(B *);
R3 f_357(void *);
R1 f_358(A *);
R2 f_358(B *);
R3 f_358(void *);
R1 f_359(A *);
R2 f_359(B *);
R3 f_359(void *);
R1 f_360(A *);
R2 f_360(B *);
R3 f_360(void *);
R1 f_361(A *);
R2 f_361(B *);
R3 f_361(void *);
R1 f_362(A *);
R2 f_362(B *);
R3 f_362(void *);
R1 f_363(A *);
R2 f_363(B *);
R3 f_363(void *);
R1 f_364(A *);
R2 f_364(B *);
R3 f_364(void *);
R1 f_365(A *);
R2 f_365(B *);
R3 f_365(void *);
R1 f_366(A *);
R2 f_366(B *);
R3 f_366(void *);
R1 f_367(A *);
R2 f_367(B *);
R3 f_367(void *);
R1 f_368(A *);
R2 f_368(B *);
R3 f_368(void *);
R1 f_369(A *);
R2 f_369(B *);
R3 f_369(void *);
R1 f_370(A *);
R2 f_370(B *);
R3 f_370(void *);
R1 f_371(A *);
R2 f_371(B *);
R3 f_371(void *);
R1 f_372(A *);
R2 f_372(B *);
R3 f_372(void *);
R1 f_373(A *);
R2 f_373(B *);
R3 f_373(void *);
R1 f_374(A *);
R2 f_374(B *);
R3 f_374(void *);
R1 f_375(A *);
R2 f_375(B *);
R3 f_375(void *);
R1 f_376(A *);
R2 f_376(B *);
R3 f_376(void *);
R1 f_377(A *);
R2 f_377(B *);
R3 f_377(void *);
R1 f_378(A *);
R2 f_378(B *);
R3 f_378(void *);
R1 f_379(A *);
R2 f_379(B *);
R3 f_379(void *);
R1 f_380(A *);
R2 f_380(B *);
R3 f_380(void *);
R1 f_381(A *);
R2 f_381(B *);
R3 f_381(void *);
R1 f_382(A *);
R2 f_382(B *);
R3 f_382(void *);
R1 f_383(A *);
R2 f_383(B *);
R3 f_383(void *);
R1 f_384(A *);
R2 f_384(B *);
R3 f_384(void *);
R1 f_385(A *);
R2 f_385(B *);
R3 f_385(void *);
R1 f_386(A *);
R2 f_386(B *);
R3 f_386(void *);
R1 f_387(A *);
R2 f_387(B *);
R3 f_387(void *);
R1 f_388(A *);
R2 f_388(B *);
R3 f_388(void *);
R1 f_389(A *);
R2 f_389(B *);
R3 f_389(void *);
R1 f_390(const int &);
R2 f_390(int &);
R1 f_391(const int &);
R2 f_391(int &);
R1 f_392(const int &);
R2 f_392(int &);
R1 f_393(const int &);
R2 f_393(int &);
R1 f_394(const int &);
R2 f_394(int &);
R1 f_395(const int &);
R2 f_395(int &);
R1 f_396(const int &);
R2 f_396(int &);
R1 f_397(const int &);
R2 f_397(int &);
R1 f_398(const int &);
R2 f_398(int &);
R1 f_399(const int &);
R2 f_399(int &);
R1 f_400(const int &);
R2 f_400(int &);
R1 f_401(const int &);
R2 f_401(int &);
R1 f_402(const int &);
R2 f_402(int &);
R1 f_403(const int &);
R2 f_403(int &);
R1 f_404(const int &);
R2 f_404(int &);
R1 f_405(const int &);
R2 f_405(int &);
R1 f_406(const int &);
R2 f_406(int &);
R1 f_407(const int &);
R2 f_407(int &);
R1 f_408(const int &);
R2 f_408(int &);
R1 f_409(const int &);
R2 f_409(int &);
R1 f_410(const int &);
R2 f_410(int &);
R1 f_411(const int &);
R2 f_411(int &);
R1 f_412(const int &);
R2 f_412(int &);
R1 f_413(const int &);
R2 f_413(int &);
R1 f_414(const int &);
R2 f_414(int &);
R1 f_415(const int &);
R2 f_415(int &);
R1 f_416(const int &);
R2 f_416(int &);
R1 f_417(const int &);
R2 f_417(int &);
R1 f_418(const int &);
R2 f_418(int &);
R1 f_419(const int &);
R2 f_419(int &);
R1 f_420(const int &);
R2 f_420(int &);
R1 f_421(const int &);
R2 f_421(int &);
R1 f_422(const int &);
R2 f_422(int &);
R1 f_423(const int &);
R2 f_423(int &);
R1 f_424(const int &);
R2 f_424(int &);
R1 f_425(const int &);
R2 f_425(int &);
R1 f_426(const int &);
R2 f_426(int &);
R1 f_427(const int &);
R2 f_427(int &);
R1 f_428(const int &);
R2 f_428(int &);
R1 f_429(const A &);
R2 f_429(const B &);
R1 f_430(const A &);
R2 f_430(const B &);
R1 f_431(const A &);
R2 f_431(const B &);
R1 f_432(const A &);
R2 f_432(const B &);
R1 f_433(const A &);
R2 f_433(const B &);
R1 f_434(const A &);
R2 f_434(const B &);
R1 f_435(const A &);
R2 f_435(const B &);
R1 f_436(const A &);
R2 f_436(const B &);
R1 f_437(const A &);
R2 f_437(const B &);
R1 f_438(const A &);
R2 f_438(const B &);
R1 f_439(const A &);
R2 f_439(const B &);
R1 f_440(const A &);
R2 f_440(const B &);
R1 f_441(const A &);
R2 f_441(const B &);
R1 f_442(const A &);
R2 f_442(const B &);
R1 f_443(const A &);
R2 f_443(const B &);
R1 f_444(const A &);
R2 f_444(const B &);
R1 f_445(const A &);
R2 f_445(const B &);
R1 f_446(const A &);
R2 f_446(const B &);
R1 f_447(const A &);
R2 f_447(const B &);
R1 f_448(const A &);
R2 f_448(const B &);
R1 f_449(const A &);
R2 f_449(const B &);
R1 f_450(const A &);
R2 f_450(const B &);
R1 f_451(const A &);
R2 f_451(const B &);
R1 f_452(const A &);
R2 f_452(const B &);
R1 f_453(const A &);
R2 f_453(const B &);
R1 f_454(const A &);
R2 f_454(const B &);
R1 f_455(const A &);
R2 f_455(const B &);
R1 f_456(const A &);
R2 f_456(const B &);
R1 f_457(const A &);
R2 f_457(const B &);
R1 f_458(const A &);
R2 f_458(const B &);
R1 f_459(const A &);
R2 f_459(const B &);
R1 f_460(const A &);
R2 f_460(const B &);
R1 f_461(const A &);
R2 f_461(const B &);
R1 f_462(const A &);
R2 f_462(const B &);
R1 f_463(const A &);
R2 f_463(const B &);
R1 f_464(const A &);
R2 f_464(const B &);
R1 f_465(const A &);
R2 f_465(const B &);
R1 f_466(const A &);
R2 f_466(const B &);
R1 f_467(const A &);
R2 f_467(const B &);
R1 f_468(E);
R2 f_468(int);
R1 f_469(E);
R2 f_469(int);
R1 f_470(E);
R2 f_470(int);
R1 f_471(E);
R2 f_471(int);
R1 f_472(E);
R2 f_472(int);
R1 f_473(E);
R2 f_473(int);
R1 f_474(E);
R2 f_474(int);
R1 f_475(E);
R2 f_475(int);
R1 f_476(E);
R2 f_476(int);
R1 f_477(E);
R2 f_477(int);
R1 f_478(E);
R2 f_478(int);
R1 f_479(E);
R2 f_479(int);
R1 f_480(E);
R2 f_480(int);
R1 f_481(E);
R2 f_481(int);
R1 f_482(E);
R2 f_482(int);
R1 f_483(E);
R2 f_483(int);
R1 f_484(E);
R2 f_484(int);
R1 f_485(E);
R2 f_485(int);
R1 f_486(E);
R2 f_486(int);
R1 f_487(E);
R2 f_487(int);
R1 f_488(E);
R2 f_488(int);
R1 f_489(E);
R2 f_489(int);
R1 f_490(E);
R2 f_490(int);
R1 f_491(E);
R2 f_491(int);
R1 f_492(E);
R2 f_492(int);
R1 f_493(E);
R2 f_493(int);
R1 f_494(E);
R2 f_494(int);
R1 f_495(E);
R2 f_495(int);
R1 f_496(E);
R2 f_496(int);
R1 f_497(E);
R2 f_497(int);
R1 f_498(E);
R2 f_498(int);
R1 f_499(E);
R2 f_499(int);
R1 f_500(E);
R2 f_500(int);
R1 f_501(E);
R2 f_501(int);
R1 f_502(E);
R2 f_502(int);
R1 f_503(E);
R2 f_503(int);
R1 f_504(E);
R2 f_504(int);
R1 f_505(E);
R2 f_505(int);
R1 f_506(E);
R2 f_506(int);
R1 f_507(unsigned short);
R2 f_507(long);
R1 f_508(unsigned short);
R2 f_508(long);
R1 f_509(unsigned short);
R2 f_509(long);
R1 f_510(unsigned short);
R2 f_510(long);
R1 f_511(unsigned short);
R2 f_511(long);
R1 f_512(unsigned short);
R2 f_512(long);
R1 f_513(unsigned short);
R2 f_513(long);
R1 f_514(unsigned short);
R2 f_514(long);
R1 f_515(unsigned short);
R2 f_515(long);
R1 f_516(unsigned short);
R2 f_516(long);
R1 f_517(unsigned short);
R2 f_517(long);
R1 f_518(unsigned short);
R2 f_518(long);
R1 f_519(unsigned short);
R2 f_519(long);
R1 f_520(unsigned short);
R2 f_520(long);
R1 f_521(unsigned short);
R2 f_521(long);
R1 f_522(unsigned short);
R2 f_522(long);
R1 f_523(unsigned short);
R2 f_523(long);
R1 f_524(unsigned short);
R2 f_524(long);
R1 f_525(unsigned short);
R2 f_525(long);
R1 f_526(unsigned short);
R2 f_526(long);
R1 f_527(unsigned short);
R2 f_527(long);
R1 f_528(unsigned short);
R2 f_528(long);
R1 f_529(unsigned short);
R2 f_529(long);
R1 f_530(unsigned short);
R2 f_530(long);
R1 f_531(unsigned short);
R2 f_531(long);
R1 f_532(unsigned short);
R2 f_532(long);
R1 f_533(unsigned short);
R2 f_533(long);
R1 f_534(unsigned short);
R2 f_534(long);
R1 f_535(unsigned short);
R2 f_535(long);
R1 f_536(unsigned short);
R2 f_536(long);
R1 f_537(unsigned short);
R2 f_537(long);
R1 f_538(unsigned short);
R2 f_538(long);
R1 f_539(unsigned short);
R2 f_539(long);
R1 f_540(unsigned short);
R2 f_540(long);
R1 f_541(unsigned short);
R2 f_541(long);
R1 f_542(unsigned short);
R2 f_542(long);
R1 f_543(unsigned short);
R2 f_543(long);
R1 f_544(unsigned short);
R2 f_544(long);
R1 f_545(unsigned short);
R2 f_545(long);
R1 f_546(short);
R2 f_546(float);
R1 f_547(short);
R2 f_547(float);
R1 f_548(short);
R2 f_548(float);
R1 f_549(short);
R2 f_549(float);
R1 f_550(short);
R2 f_550(float);
R1 f_551(short);
R2 f_551(float);
R1 f_552(short);
R2 f_552(float);
R1 f_553(short);
R2 f_553(float);
R1 f_554(short);
R2 f_554(float);
R1 f_555(short);
R2 f_555(float);
R1 f_556(short);
R2 f_556(float);
R1 f_557(short);
R2 f_557(float);
R1 f_558(short);
R2 f_558(float);
R1 f_559(short);
R2 f_559(float);
R1 f_560(short);
R2 f_560(float);
R1 f_561(short);
R2 f_561(float);
R1 f_562(short);
R2 f_562(float);
R1 f_563(short);
R2 f_563(float);
R1 f_564(short);
R2 f_564(float);
R1 f_565(short);
R2 f_565(float);
R1 f_566(short);
R2 f_566(float);
R1 f_567(short);
R2 f_567(float);
R1 f_568(short);
R2 f_568(float);
R1 f_569(short);
R2 f_569(float);
R1 f_570(short);
R2 f_570(float);
R1 f_571(short);
R2 f_571(float);
R1 f_572(short);
R2 f_572(float);
R1 f_573(short);
R2 f_573(float);
R1 f_574(short);
R2 f_574(float);
R1 f_575(short);
R2 f_575(float);
R1 f_576(short);
R2 f_576(float);
R1 f_577(short);
R2 f_577(float);
R1 f_578(short);
R2 f_578(float);
R1 f_579(short);
R2 f_579(float);
R1 f_580(short);
R2 f_580(float);
R1 f_581(short);
R2 f_581(float);
R1 f_582(short);
R2 f_582(float);
R1 f_583(short);
R2 f_583(float);
R1 f_584(short);
R2 f_584(float);
R1 f_585(const char *);
R2 f_585(bool);
R3 f_585(int);
R1 f_586(const char *);
R2 f_586(bool);
R3 f_586(int);
R1 f_587(const char *);
R2 f_587(bool);
R3 f_587(int);
R1 f_588(const char *);
R2 f_588(bool);
R3 f_588(int);
R1 f_589(const char *);
R2 f_589(bool);
R3 f_589(int);
R1 f_590(const char *);
R2 f_590(bool);
R3 f_590(int);
R1 f_591(const char *);
R2 f_591(bool);
R3 f_591(int);
R1 f_592(const char *);
R2 f_592(bool);
R3 f_592(int);
R1 f_593(const char *);
R2 f_593(bool);
R3 f_593(int);
R1 f_594(const char *);
R2 f_594(bool);
R3 f_594(int);
R1 f_595(const char *);
R2 f_595(bool);
R3 f_595(int);
R1 f_596(const char *);
R2 f_596(bool);
R3 f_596(int);
R1 f_597(const char *);
R2 f_597(bool);
R3 f_597(int);
R1 f_598(const char *);
R2 f_598(bool);
R3 f_598(int);
R1 f_599(const char *);
R2 f_599(bool);
R3 f_599(int);
R1 f_600(const char *);
R2 f_600(bool);
R3 f_600(int);
R1 f_601(const char *);
R2 f_601(bool);
R3 f_601(int);
R1 f_602(const char *);
R2 f_602(bool);
R3 f_602(int);
R1 f_603(const char *);
R2 f_603(bool);
R3 f_603(int);
R1 f_604(const char *);
R2 f_604(bool);
R3 f_604(int);
R1 f_605(const char *);
R2 f_605(bool);
R3 f_605(int);
R1 f_606(const char *);
R2 f_606(bool);
R3 f_606(int);
R1 f_607(const char *);
R2 f_607(bool);
R3 f_607(int);
R1 f_608(const char *);
R2 f_608(bool);
R3 f_608(int);
R1 f_609(const char *);
R2 f_609(bool);
R3 f_609(int);
R1 f_610(const char *);
R2 f_610(bool);
R3 f_610(int);
R1 f_611(const char *);
R2 f_611(bool);
R3 f_611(int);
R1 f_612(const char *);
R2 f_612(bool);
R3 f_612(int);
R1 f_613(const char *);
R2 f_613(bool);
R3 f_613(int);
R1 f_614(const char *);
R2 f_614(bool);
R3 f_614(int);
R1 f_615(const char *);
R2 f_615(bool);
R3 f_615(int);
R1 f_616(const char *);
R2 f_616(bool);
R3 f_616(int);
R1 f_617(const char *);
R2 f_617(bool);
R3 f_617(int);
R1 f_618(const char *);
R2 f_618(bool);
R3 f_618(int);
R1 f_619(const char *);
R2 f_619(bool);
R3 f_619(int);
R1 f_620(const char *);
R2 f_620(bool);
R3 f_620(int);
R1 f_621(const char *);
R2 f_621(bool);
R3 f_621(int);
R1 f_622(const char *);
R2 f_622(bool);
R3 f_622(int);
R1 f_623(const char *);
R2 f_623(bool);
R3 f_623(int);
R1 f_624(FromInt);
R2 f_624(long);
R1 f_625(FromInt);
R2 f_625(long);
R1 f_626(FromInt);
R2 f_626(long);
R1 f_627(FromInt);
R2 f_627(long);
R1 f_628(FromInt);
R2 f_628(long);
R1 f_629(FromInt);
R2 f_629(long);
R1 f_630(FromInt);
R2 f_630(long);
R1 f_631(FromInt);
R2 f_631(long);
R1 f_632(FromInt);
R2 f_632(long);
R1 f_633(FromInt);
R2 f_633(long);
R1 f_634(FromInt);
R2 f_634(long);
R1 f_635(FromInt);
R2 f_635(long);
R1 f_636(FromInt);
R2 f_636(long);
R1 f_637(FromInt);
R2 f_637(long);
R1 f_638(FromInt);
R2 f_638(long);
R1 f_639(FromInt);
R2 f_639(long);
R1 f_640(FromInt);
R2 f_640(long);
R1 f_641(FromInt);
R2 f_641(long);
R1 f_642(FromInt);
R2 f_642(long);
R1 f_643(FromInt);
R2 f_643(long);
R1 f_644(FromInt);
R2 f_644(long);
R1 f_645(FromInt);
R2 f_645(long);
R1 f_646(FromInt);
R2 f_646(long);
R1 f_647(FromInt);
R2 f_647(long);
R1 f_648(FromInt);
R2 f_648(long);
R1 f_649(FromInt);
R2 f_649(long);
R1 f_650(FromInt);
R2 f_650(long);
R1 f_651(FromInt);
R2 f_651(long);
R1 f_652(FromInt);
R2 f_652(long);
R1 f_653(FromInt);
R2 f_653(long);
R1 f_654(FromInt);
R2 f_654(long);
R1 f_655(FromInt);
R2 f_655(long);
R1 f_656(FromInt);
R2 f_656(long);
R1 f_657(FromInt);
R2 f_657(long);
R1 f_658(FromInt);
R2 f_658(long);
R1 f_659(FromInt);
R2 f_659(long);
R1 f_660(FromInt);
R2 f_660(long);
R1 f_661(FromInt);
R2 f_661(long);
R1 f_662(FromInt);
R2 f_662(long);
R1 f_663(FromInt);
R2 f_663(FromLong);
R1 f_664(FromInt);
R2 f_664(FromLong);
R1 f_665(FromInt);
R2 f_665(FromLong);
R1 f_666(FromInt);
R2 f_666(FromLong);
R1 f_667(FromInt);
R2 f_667(FromLong);
R1 f_668(FromInt);
R2 f_668(FromLong);
R1 f_669(FromInt);
R2 f_669(FromLong);
R1 f_670(FromInt);
R2 f_670(FromLong);
R1 f_671(FromInt);
R2 f_671(FromLong);
R1 f_672(FromInt);
R2 f_672(FromLong);
R1 f_673(FromInt);
R2 f_673(FromLong);
R1 f_674(FromInt);
R2 f_674(FromLong);
R1 f_675(FromInt);
R2 f_675(FromLong);
R1 f_676(FromInt);
R2 f_676(FromLong);
R1 f_677(FromInt);
R2 f_677(FromLong);
R1 f_678(FromInt);
R2 f_678(FromLong);
R1 f_679(FromInt);
R2 f_679(FromLong);
R1 f_680(FromInt);
R2 f_680(FromLong);
R1 f_681(FromInt);
R2 f_681(FromLong);
R1 f_682(FromInt);
R2 f_682(FromLong);
R1 f_683(FromInt);
R2 f_683(FromLong);
R1 f_684(FromInt);
R2 f_684(FromLong);
R1 f_685(FromInt);
R2 f_685(FromLong);
R1 f_686(FromInt);
R2 f_686(FromLong);
R1 f_687(FromInt);
R2 f_687(FromLong);
R1 f_688(FromInt);
R2 f_688(FromLong);
R1 f_689(FromInt);
R2 f_689(FromLong);
R1 f_690(FromInt);
R2 f_690(FromLong);
R1 f_691(FromInt);
R2 f_691(FromLong);
R1 f_692(FromInt);
R2 f_692(FromLong);
R1 f_693(FromInt);
R2 f_693(FromLong);
R1 f_694(FromInt);
R2 f_694(FromLong);
R1 f_695(FromInt);
R2 f_695(FromLong);
R1 f_696(FromInt);
R2 f_696(FromLong);
R1 f_697(FromInt);
R2 f_697(FromLong);
R1 f_698(FromInt);
R2 f_698(FromLong);
R1 f_699(FromInt);
R2 f_699(FromLong);
R1 f_700(FromInt);
R2 f_700(FromLong);
R1 f_701(FromInt);
R2 f_701(FromLong);
R1 f_702(int);
R2 f_702(...);
R1 f_703(int);
R2 f_703(...);
R1 f_704(int);
R2 f_704(...);
R1 f_705(int);
R2 f_705(...);
R1 f_706(int);
R2 f_706(...);
R1 f_707(int);
R2 f_707(...);
R1 f_708(int);
R2 f_708(...);
R1 f_709(int);
R2 f_709(...);
R1 f_710(int);
R2 f_710(...);
R1 f_711(int);
R2 f_711(...);
R1 f_712(int);
R2 f_712(...);
R1 f_713(int);
R2 f_713(...);
R1 f_714(int);
R2 f_714(...);
R1 f_715(int);
R2 f_715(...);
R1 f_716(int);
R2 f_716(...);
R1 f_717(int);
R2 f_717(...);
R1 f_718(int);
R2 f_718(...);
R1 f_719(int);
R2 f_719(...);
R1 f_720(int);
R2 f_720(...);
R1 f_721(int);
R2 f_721(...);
R1 f_722(int);
R2 f_722(...);
R1 f_723(int);
R2 f_723(...);
R1 f_724(int);
R2 f_724(...);
R1 f_725(int);
R2 f_725(...);
R1 f_726(int);
R2 f_726(...);
R1 f_727(int);
R2 f_727(...);
R1 f_728(int);
R2 f_728(...);
R1 f_729(int);
R2 f_729(...);
R1 f_730(int);
R2 f_730(...);
R1 f_731(int);
R2 f_731(...);
R1 f_732(int);
R2 f_732(...);
R1 f_733(int);
R2 f_733(...);
R1 f_734(int);
R2 f_734(...);
R1 f_735(int);
R2 f_735(...);
R1 f_736(int);
R2 f_736(...);
R1 f_737(int);
R2 f_737(...);
R1 f_738(int);
R2 f_738(...);
R1 f_739(int);
R2 f_739(...);
R1 f_740(int);
R2 f_740(...);
R1 f_741(const A *);
R2 f_741(const void *);
R1 f_742(const A *);
R2 f_742(const void *);
R1 f_743(const A *);
R2 f_743(const void *);
R1 f_744(const A *);
R2 f_744(const void *);
R1 f_745(const A *);
R2 f_745(const void *);
R1 f_746(const A *);
R2 f_746(const void *);
R1 f_747(const A *);
R2 f_747(const void *);
R1 f_748(const A *);
R2 f_748(const void *);
R1 f_749(const A *);
R2 f_749(const void *);
R1 f_750(const A *);
R2 f_750(const void *);
R1 f_751(const A *);
R2 f_751(const void *);
R1 f_752(const A *);
R2 f_752(const void *);
R1 f_753(const A *);
R2 f_753(const void *);
R1 f_754(const A *);
R2 f_754(const void *);
R1 f_755(const A *);
R2 f_755(const void *);
R1 f_756(const A *);
R2 f_756(const void *);
R1 f_757(const A *);
R2 f_757(const void *);
R1 f_758(const A *);
R2 f_758(const void *);
R1 f_759(const A *);
R2 f_759(const void *);
R1 f_760(const A *);
R2 f_760(const void *);
R1 f_761(const A *);
R2 f_761(const void *);
R1 f_762(const A *);
R2 f_762(const void *);
R1 f_763(const A *);
R2 f_763(const void *);
R1 f_764(const A *);
R2 f_764(const void *);
R1 f_765(const A *);
R2 f_765(const void *);
R1 f_766(const A *);
R2 f_766(const void *);
R1 f_767(const A *);
R2 f_767(const void *);
R1 f_768(const A *);
R2 f_768(const void *);
R1 f_769(const A *);
R2 f_769(const void *);
R1 f_770(const A *);
R2 f_770(const void *);
R1 f_771(const A *);
R2 f_771(const void *);
R1 f_772(const A *);
R2 f_772(const void *);
R1 f_773(const A *);
R2 f_773(const void *);
R1 f_774(const A *);
R2 f_774(const void *);
R1 f_775(const A *);
R2 f_775(const void *);
R1 f_776(const A *);
R2 f_776(const void *);
R1 f_777(const A *);
R2 f_777(const void *);
R1 f_778(const A *);
R2 f_778(const void *);
R1 f_779(const A *);
R2 f_779(const void *);
R1 f_780(long);
R2 f_780(double);
R1 f_781(long);
R2 f_781(double);
R1 f_782(long);
R2 f_782(double);
R1 f_783(long);
R2 f_783(double);
R1 f_784(long);
R2 f_784(double);
R1 f_785(long);
R2 f_785(double);
R1 f_786(long);
R2 f_786(double);
R1 f_787(long);
R2 f_787(double);
R1 f_788(long);
R2 f_788(double);
R1 f_789(long);
R2 f_789(double);
R1 f_790(long);
R2 f_790(double);
R1 f_791(long);
R2 f_791(double);
R1 f_792(long);
R2 f_792(double);
R1 f_793(long);
R2 f_793(double);
R1 f_794(long);
R2 f_794(double);
R1 f_795(long);
R2 f_795(double);
R1 f_796(long);
R2 f_796(double);
R1 f_797(long);
R2 f_797(double);
R1 f_798(long);
R2 f_798(double);
R1 f_799(long);
R2 f_799(double);
R1 f_800(long);
R2 f_800(double);
R1 f_801(long);
R2 f_801(double);
R1 f_802(long);
R2 f_802(double);
R1 f_803(long);
R2 f_803(double);
R1 f_804(long);
R2 f_804(double);
R1 f_805(long);
R2 f_805(double);
R1 f_806(long);
R2 f_806(double);
R1 f_807(long);
R2 f_807(double);
R1 f_808(long);
R2 f_808(double);
R1 f_809(long);
R2 f_809(double);
R1 f_810(long);
R2 f_810(double);
R1 f_811(long);
R2 f_811(double);
R1 f_812(long);
R2 f_812(double);
R1 f_813(long);
R2 f_813(double);
R1 f_814(long);
R2 f_814(double);
R1 f_815(long);
R2 f_815(double);
R1 f_816(long);
R2 f_816(double);
R1 f_817(long);
R2 f_817(double);
R1 f_818(long);
R2 f_818(double);
R1 f_819(unsigned);
R2 f_819(long);
R1 f_820(unsigned);
R2 f_820(long);
R1 f_821(unsigned);
R2 f_821(long);
R1 f_822(unsigned);
R2 f_822(long);
R1 f_823(unsigned);
R2 f_823(long);
R1 f_824(unsigned);
R2 f_824(long);
R1 f_825(unsigned);
R2 f_825(long);
R1 f_826(unsigned);
R2 f_826(long);
R1 f_827(unsigned);
R2 f_827(long);
R1 f_828(unsigned);
R2 f_828(long);
R1 f_829(unsigned);
R2 f_829(long);
R1 f_830(unsigned);
R2 f_830(long);
R1 f_831(unsigned);
R2 f_831(long);
R1 f_832(unsigned);
R2 f_832(long);
R1 f_833(unsigned);
R2 f_833(long);
R1 f_834(unsigned);
R2 f_834(long);
R1 f_835(unsigned);
R2 f_835(long);
R1 f_836(unsigned);
R2 f_836(long);
R1 f_837(unsigned);
R2 f_837(long);
R1 f_838(unsigned);
R2 f_838(long);
R1 f_839(unsigned);
R2 f_839(long);
R1 f_840(unsigned);
R2 f_840(long);
R1 f_841(unsigned);
R2 f_841(long);
R1 f_842(unsigned);
R2 f_842(long);
R1 f_843(unsigned);
R2 f_843(long);
R1 f_844(unsigned);
R2 f_844(long);
R1 f_845(unsigned);
R2 f_845(long);
R1 f_846(unsigned);
R2 f_846(long);
R1 f_847(unsigned);
R2 f_847(long);
R1 f_848(unsigned);
R2 f_848(long);
R1 f_849(unsigned);
R2 f_849(long);
R1 f_850(unsigned);
R2 f_850(long);
R1 f_851(unsigned);
R2 f_851(long);
R1 f_852(unsigned);
R2 f_852(long);
R1 f_853(unsigned);
R2 f_853(long);
R1 f_854(unsigned);
R2 f_854(long);
R1 f_855(unsigned);
R2 f_855(long);
R1 f_856(unsigned);
R2 f_856(long);
R1 f_857(unsigned);
R2 f_857(long);
R1 f_858(signed char);
R2 f_858(unsigned char);
R1 f_859(signed char);
R2 f_859(unsigned char);
R1 f_860(signed char);
R2 f_860(unsigned char);
R1 f_861(signed char);
R2 f_861(unsigned char);
R1 f_862(signed char);
R2 f_862(unsigned char);
R1 f_863(signed char);
R2 f_863(unsigned char);
R1 f_864(signed char);
R2 f_864(unsigned char);
R1 f_865(signed char);
R2 f_865(unsigned char);
R1 f_866(signed char);
R2 f_866(unsigned char);
R1 f_867(signed char);
R2 f_867(unsigned char);
R1 f_868(signed char);
R2 f_868(unsigned char);
R1 f_869(signed char);
R2 f_869(unsigned char);
R1 f_870(signed char);
R2 f_870(unsigned char);
R1 f_871(signed char);
R2 f_871(unsigned char);
R1 f_872(signed char);
R2 f_872(unsigned char);
R1 f_873(signed char);
R2 f_873(unsigned char);
R1 f_874(signed char);
R2 f_874(unsigned char);
R1 f_875(signed char);
R2 f_875(unsigned char);
R1 f_876(signed char);
R2 f_876(unsigned char);
R1 f_877(signed char);
R2 f_877(unsigned char);
R1 f_878(signed char);
R2 f_878(unsigned char);
R1 f_879(signed char);
R2 f_879(unsigned char);
R1 f_880(signed char);
R2 f_880(unsigned char);
R1 f_881(signed char);
R2 f_881(unsigned char);
R1 f_882(signed char);
R2 f_882(unsigned char);
R1 f_883(signed char);
R2 f_883(unsigned char);
R1 f_884(signed char);
R2 f_884(unsigned char);
R1 f_885(signed char);
R2 f_885(unsigned char);
R1 f_886(signed char);
R2 f_886(unsigned char);
R1 f_887(signed char);
R2 f_887(unsigned char);
R1 f_888(signed char);
R2 f_888(unsigned char);
R1 f_889(signed char);
R2 f_889(unsigned char);
R1 f_890(signed char);
R2 f_890(unsigned char);
R1 f_891(signed char);
R2 f_891(unsigned char);
R1 f_892(signed char);
R2 f_892(unsigned char);
R1 f_893(signed char);
R2 f_893(unsigned char);
R1 f_894(signed char);
R2 f_894(unsigned char);
R1 f_895(signed char);
R2 f_895(unsigned char);
R1 f_896(signed char);
R2 f_896(unsigned char);
R1 f_897(A);
R2 f_897(Other);
R1 f_898(A);
R2 f_898(Other);
R1 f_899(A);
R2 f_899(Other);
R1 f_900(A);
R2 f_900(Other);
R1 f_901(A);
R2 f_901(Other);
R1 f_902(A);
R2 f_902(Other);
R1 f_903(A);
R2 f_903(Other);
R1 f_904(A);
R2 f_904(Other);
R1 f_905(A);
R2 f_905(Other);
R1 f_906(A);
R2 f_906(Other);
R1 f_907(A);
R2 f_907(Other);
R1 f_908(A);
R2 f_908(Other);
R1 f_909(A);
R2 f_909(Other);
R1 f_910(A);
R2 f_910(Other);
R1 f_911(A);
R2 f_911(Other);
R1 f_912(A);
R2 f_912(Other);
R1 f_913(A);
R2 f_913(Other);
R1 f_914(A);
R2 f_914(Other);
R1 f_915(A);
R2 f_915(Other);
R1 f_916(A);
R2 f_916(Other);
R1 f_917(A);
R2 f_917(Other);
R1 f_918(A);
R2 f_918(Other);
R1 f_919(A);
R2 f_919(Other);
R1 f_920(A);
R2 f_920(Other);
R1 f_921(A);
R2 f_921(Other);
R1 f_922(A);
R2 f_922(Other);
R1 f_923(A);
R2 f_923(Other);
R1 f_924(A);
R2 f_924(Other);
R1 f_925(A);
R2 f_925(Other);
R1 f_926(A);
R2 f_926(Other);
R1 f_927(A);
R2 f_927(Other);
R1 f_928(A);
R2 f_928(Other);
R1 f_929(A);
R2 f_929(Other);
R1 f_930(A);
R2 f_930(Other);
R1 f_931(A);
R2 f_931(Other);
R1 f_932(A);
R2 f_932(Other);
R1 f_933(A);
R2 f_933(Other);
R1 f_934(A);
R2 f_934(Other);
R1 f_935(A);
R2 f_935(Other);
R1 f_936(int, long);
R2 f_936(long, int);
R1 f_937(int, long);
R2 f_937(long, int);
R1 f_938(int, long);
R2 f_938(long, int);
R1 f_939(int, long);
R2 f_939(long, int);
R1 f_940(int, double);
R2 f_940(long, float);
R1 f_941(int, double);
R2 f_941(long, float);
R1 f_942(int, double);
R2 f_942(long, float);
R1 f_943(int, ...);
R2 f_943(int, int);
R1 f_944(int, ...);
R2 f_944(int, int);
R1 f_945(int, ...);
R2 f_945(int, int);
R1 f_946(int, ...);
R2 f_946(int, int);
R1 f_947(const int &, int);
R2 f_947(int &, long);
R1 f_948(const int &, int);
R2 f_948(int &, long);
R1 f_949(const int &, int);
R2 f_949(int &, long);
R1 f_950(A *, int);
R2 f_950(B *, long);
R1 f_951(A *, int);
R2 f_951(B *, long);
R1 f_952(A *, int);
R2 f_952(B *, long);
R1 f_953(bool, bool, bool);
R2 f_953(int, int, long);
R1 f_954(bool, bool, bool);
R2 f_954(int, int, long);
typedef char check_0[sizeof(f_0(v_char)) == 1 ? 1 : -1];
typedef char check_1[sizeof(f_1(v_schar)) == 1 ? 1 : -1];
typedef char check_2[sizeof(f_2(v_uchar)) == 1 ? 1 : -1];
typedef char check_3[sizeof(f_3(v_short)) == 1 ? 1 : -1];
int check_4 = sizeof(f_4(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_5[sizeof(f_5(v_int)) == 1 ? 1 : -1];
int check_6 = sizeof(f_6(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_7[sizeof(f_7(v_long)) == 2 ? 1 : -1];
int check_8 = sizeof(f_8(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_9 = sizeof(f_9(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_10 = sizeof(f_10(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_11[sizeof(f_11(v_bool)) == 1 ? 1 : -1];
typedef char check_12[sizeof(f_12(v_enum)) == 1 ? 1 : -1];
int check_13 = sizeof(f_13(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_14 = sizeof(f_14(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_15 = sizeof(f_15(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_16 = sizeof(f_16(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_17 = sizeof(f_17(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_18 = sizeof(f_18(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_19 = sizeof(f_19(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_20[sizeof(f_20(0)) == 1 ? 1 : -1];
typedef char check_21[sizeof(f_21('c')) == 1 ? 1 : -1];
typedef char check_22[sizeof(f_22(1L)) == 2 ? 1 : -1];
int check_23 = sizeof(f_23(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_24 = sizeof(f_24(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_25 = sizeof(f_25(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_26 = sizeof(f_26(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_27 = sizeof(f_27(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_28 = sizeof(f_28("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_29 = sizeof(f_29(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_30 = sizeof(f_30(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_31 = sizeof(f_31(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_32 = sizeof(f_32(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_33[sizeof(f_33(v_ToInt)) == 1 ? 1 : -1];
int check_34 = sizeof(f_34(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_35 = sizeof(f_35(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_36[sizeof(f_36(e1)) == 1 ? 1 : -1];
typedef char check_37[sizeof(f_37(v_int + 1)) == 1 ? 1 : -1];
int check_38 = sizeof(f_38(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_39[sizeof(f_39(v_char)) == 1 ? 1 : -1];
typedef char check_40[sizeof(f_40(v_schar)) == 1 ? 1 : -1];
typedef char check_41[sizeof(f_41(v_uchar)) == 1 ? 1 : -1];
typedef char check_42[sizeof(f_42(v_short)) == 1 ? 1 : -1];
typedef char check_43[sizeof(f_43(v_ushort)) == 2 ? 1 : -1];
typedef char check_44[sizeof(f_44(v_int)) == 1 ? 1 : -1];
typedef char check_45[sizeof(f_45(v_uint)) == 2 ? 1 : -1];
int check_46 = sizeof(f_46(v_long));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_47 = sizeof(f_47(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_48 = sizeof(f_48(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_49 = sizeof(f_49(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_50[sizeof(f_50(v_bool)) == 1 ? 1 : -1];
typedef char check_51[sizeof(f_51(v_enum)) == 1 ? 1 : -1];
int check_52 = sizeof(f_52(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_53 = sizeof(f_53(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_54 = sizeof(f_54(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_55 = sizeof(f_55(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_56 = sizeof(f_56(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_57 = sizeof(f_57(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_58 = sizeof(f_58(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_59[sizeof(f_59(0)) == 1 ? 1 : -1];
typedef char check_60[sizeof(f_60('c')) == 1 ? 1 : -1];
int check_61 = sizeof(f_61(1L));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_62 = sizeof(f_62(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_63 = sizeof(f_63(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_64 = sizeof(f_64(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_65 = sizeof(f_65(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_66 = sizeof(f_66(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_67 = sizeof(f_67("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_68 = sizeof(f_68(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_69 = sizeof(f_69(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_70 = sizeof(f_70(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_71 = sizeof(f_71(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_72[sizeof(f_72(v_ToInt)) == 1 ? 1 : -1];
int check_73 = sizeof(f_73(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_74 = sizeof(f_74(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_75[sizeof(f_75(e1)) == 1 ? 1 : -1];
typedef char check_76[sizeof(f_76(v_int + 1)) == 1 ? 1 : -1];
typedef char check_77[sizeof(f_77(v_ushort + v_ushort)) == 2 ? 1 : -1];
int check_78 = sizeof(f_78(v_char));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_79 = sizeof(f_79(v_schar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_80 = sizeof(f_80(v_uchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_81 = sizeof(f_81(v_short));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_82 = sizeof(f_82(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_83 = sizeof(f_83(v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_84 = sizeof(f_84(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_85[sizeof(f_85(v_long)) == 1 ? 1 : -1];
typedef char check_86[sizeof(f_86(v_ulong)) == 2 ? 1 : -1];
int check_87 = sizeof(f_87(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_88 = sizeof(f_88(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_89 = sizeof(f_89(v_bool));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_90 = sizeof(f_90(v_enum));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_91 = sizeof(f_91(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_92 = sizeof(f_92(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_93 = sizeof(f_93(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_94 = sizeof(f_94(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_95 = sizeof(f_95(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_96 = sizeof(f_96(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_97 = sizeof(f_97(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_98 = sizeof(f_98(0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_99 = sizeof(f_99('c'));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_100[sizeof(f_100(1L)) == 1 ? 1 : -1];
int check_101 = sizeof(f_101(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_102 = sizeof(f_102(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_103 = sizeof(f_103(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_104 = sizeof(f_104(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_105 = sizeof(f_105(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_106 = sizeof(f_106("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_107 = sizeof(f_107(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_108 = sizeof(f_108(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_109 = sizeof(f_109(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_110 = sizeof(f_110(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_111 = sizeof(f_111(v_ToInt));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_112 = sizeof(f_112(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_113 = sizeof(f_113(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_114 = sizeof(f_114(e1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_115 = sizeof(f_115(v_int + 1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_116 = sizeof(f_116(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_117 = sizeof(f_117(v_char));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_118 = sizeof(f_118(v_schar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_119 = sizeof(f_119(v_uchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_120 = sizeof(f_120(v_short));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_121 = sizeof(f_121(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_122 = sizeof(f_122(v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_123 = sizeof(f_123(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_124 = sizeof(f_124(v_long));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_125 = sizeof(f_125(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_126[sizeof(f_126(v_float)) == 1 ? 1 : -1];
typedef char check_127[sizeof(f_127(v_double)) == 2 ? 1 : -1];
int check_128 = sizeof(f_128(v_bool));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_129 = sizeof(f_129(v_enum));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_130 = sizeof(f_130(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_131 = sizeof(f_131(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_132 = sizeof(f_132(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_133 = sizeof(f_133(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_134 = sizeof(f_134(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_135 = sizeof(f_135(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_136 = sizeof(f_136(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_137 = sizeof(f_137(0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_138 = sizeof(f_138('c'));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_139 = sizeof(f_139(1L));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_140[sizeof(f_140(1.0f)) == 1 ? 1 : -1];
typedef char check_141[sizeof(f_141(1.0)) == 2 ? 1 : -1];
int check_142 = sizeof(f_142(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_143 = sizeof(f_143(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_144 = sizeof(f_144(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_145 = sizeof(f_145("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_146 = sizeof(f_146(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_147 = sizeof(f_147(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_148 = sizeof(f_148(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_149 = sizeof(f_149(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_150 = sizeof(f_150(v_ToInt));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_151 = sizeof(f_151(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_152 = sizeof(f_152(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_153 = sizeof(f_153(e1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_154 = sizeof(f_154(v_int + 1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_155 = sizeof(f_155(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_156[sizeof(f_156(v_char)) == 1 ? 1 : -1];
typedef char check_157[sizeof(f_157(v_schar)) == 1 ? 1 : -1];
typedef char check_158[sizeof(f_158(v_uchar)) == 1 ? 1 : -1];
typedef char check_159[sizeof(f_159(v_short)) == 1 ? 1 : -1];
int check_160 = sizeof(f_160(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_161[sizeof(f_161(v_int)) == 1 ? 1 : -1];
int check_162 = sizeof(f_162(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_163 = sizeof(f_163(v_long));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_164 = sizeof(f_164(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_165[sizeof(f_165(v_float)) == 2 ? 1 : -1];
typedef char check_166[sizeof(f_166(v_double)) == 2 ? 1 : -1];
typedef char check_167[sizeof(f_167(v_bool)) == 1 ? 1 : -1];
typedef char check_168[sizeof(f_168(v_enum)) == 1 ? 1 : -1];
int check_169 = sizeof(f_169(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_170 = sizeof(f_170(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_171 = sizeof(f_171(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_172 = sizeof(f_172(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_173 = sizeof(f_173(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_174 = sizeof(f_174(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_175 = sizeof(f_175(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_176[sizeof(f_176(0)) == 1 ? 1 : -1];
typedef char check_177[sizeof(f_177('c')) == 1 ? 1 : -1];
int check_178 = sizeof(f_178(1L));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_179[sizeof(f_179(1.0f)) == 2 ? 1 : -1];
typedef char check_180[sizeof(f_180(1.0)) == 2 ? 1 : -1];
int check_181 = sizeof(f_181(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_182 = sizeof(f_182(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_183 = sizeof(f_183(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_184 = sizeof(f_184("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_185 = sizeof(f_185(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_186 = sizeof(f_186(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_187 = sizeof(f_187(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_188 = sizeof(f_188(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_189[sizeof(f_189(v_ToInt)) == 1 ? 1 : -1];
int check_190 = sizeof(f_190(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_191 = sizeof(f_191(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_192[sizeof(f_192(e1)) == 1 ? 1 : -1];
typedef char check_193[sizeof(f_193(v_int + 1)) == 1 ? 1 : -1];
int check_194 = sizeof(f_194(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_195[sizeof(f_195(v_char)) == 1 ? 1 : -1];
typedef char check_196[sizeof(f_196(v_schar)) == 2 ? 1 : -1];
typedef char check_197[sizeof(f_197(v_uchar)) == 2 ? 1 : -1];
typedef char check_198[sizeof(f_198(v_short)) == 2 ? 1 : -1];
int check_199 = sizeof(f_199(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_200[sizeof(f_200(v_int)) == 2 ? 1 : -1];
int check_201 = sizeof(f_201(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_202[sizeof(f_202(v_long)) == 3 ? 1 : -1];
int check_203 = sizeof(f_203(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_204 = sizeof(f_204(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_205 = sizeof(f_205(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_206[sizeof(f_206(v_bool)) == 2 ? 1 : -1];
typedef char check_207[sizeof(f_207(v_enum)) == 2 ? 1 : -1];
int check_208 = sizeof(f_208(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_209 = sizeof(f_209(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_210 = sizeof(f_210(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_211 = sizeof(f_211(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_212 = sizeof(f_212(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_213 = sizeof(f_213(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_214 = sizeof(f_214(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_215[sizeof(f_215(0)) == 2 ? 1 : -1];
typedef char check_216[sizeof(f_216('c')) == 1 ? 1 : -1];
typedef char check_217[sizeof(f_217(1L)) == 3 ? 1 : -1];
int check_218 = sizeof(f_218(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_219 = sizeof(f_219(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_220 = sizeof(f_220(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_221 = sizeof(f_221(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_222 = sizeof(f_222(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_223 = sizeof(f_223("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_224 = sizeof(f_224(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_225 = sizeof(f_225(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_226 = sizeof(f_226(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_227 = sizeof(f_227(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_228[sizeof(f_228(v_ToInt)) == 2 ? 1 : -1];
int check_229 = sizeof(f_229(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_230 = sizeof(f_230(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_231[sizeof(f_231(e1)) == 2 ? 1 : -1];
typedef char check_232[sizeof(f_232(v_int + 1)) == 2 ? 1 : -1];
int check_233 = sizeof(f_233(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_234[sizeof(f_234(v_char)) == 2 ? 1 : -1];
typedef char check_235[sizeof(f_235(v_schar)) == 2 ? 1 : -1];
typedef char check_236[sizeof(f_236(v_uchar)) == 2 ? 1 : -1];
typedef char check_237[sizeof(f_237(v_short)) == 2 ? 1 : -1];
int check_238 = sizeof(f_238(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_239[sizeof(f_239(v_int)) == 2 ? 1 : -1];
int check_240 = sizeof(f_240(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_241 = sizeof(f_241(v_long));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_242 = sizeof(f_242(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_243 = sizeof(f_243(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_244 = sizeof(f_244(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_245[sizeof(f_245(v_bool)) == 1 ? 1 : -1];
typedef char check_246[sizeof(f_246(v_enum)) == 2 ? 1 : -1];
typedef char check_247[sizeof(f_247(v_pint)) == 1 ? 1 : -1];
typedef char check_248[sizeof(f_248(v_pcint)) == 1 ? 1 : -1];
typedef char check_249[sizeof(f_249(v_pvoid)) == 1 ? 1 : -1];
typedef char check_250[sizeof(f_250(v_pA)) == 1 ? 1 : -1];
typedef char check_251[sizeof(f_251(v_pB)) == 1 ? 1 : -1];
typedef char check_252[sizeof(f_252(v_pC)) == 1 ? 1 : -1];
typedef char check_253[sizeof(f_253(v_pcchar)) == 1 ? 1 : -1];
typedef char check_254[sizeof(f_254(0)) == 2 ? 1 : -1];
typedef char check_255[sizeof(f_255('c')) == 2 ? 1 : -1];
int check_256 = sizeof(f_256(1L));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_257 = sizeof(f_257(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_258 = sizeof(f_258(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_259[sizeof(f_259(v_pvint)) == 1 ? 1 : -1];
typedef char check_260[sizeof(f_260(v_pcC)) == 1 ? 1 : -1];
typedef char check_261[sizeof(f_261(v_pchar)) == 1 ? 1 : -1];
typedef char check_262[sizeof(f_262("text")) == 1 ? 1 : -1];
int check_263 = sizeof(f_263(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_264 = sizeof(f_264(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_265 = sizeof(f_265(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_266 = sizeof(f_266(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_267[sizeof(f_267(v_ToInt)) == 2 ? 1 : -1];
int check_268 = sizeof(f_268(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_269[sizeof(f_269(v_ToPointer)) == 1 ? 1 : -1];
typedef char check_270[sizeof(f_270(e1)) == 2 ? 1 : -1];
typedef char check_271[sizeof(f_271(v_int + 1)) == 2 ? 1 : -1];
int check_272 = sizeof(f_272(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_273[sizeof(f_273(v_char)) == 2 ? 1 : -1];
typedef char check_274[sizeof(f_274(v_schar)) == 2 ? 1 : -1];
typedef char check_275[sizeof(f_275(v_uchar)) == 2 ? 1 : -1];
typedef char check_276[sizeof(f_276(v_short)) == 2 ? 1 : -1];
typedef char check_277[sizeof(f_277(v_ushort)) == 2 ? 1 : -1];
typedef char check_278[sizeof(f_278(v_int)) == 2 ? 1 : -1];
typedef char check_279[sizeof(f_279(v_uint)) == 2 ? 1 : -1];
typedef char check_280[sizeof(f_280(v_long)) == 2 ? 1 : -1];
typedef char check_281[sizeof(f_281(v_ulong)) == 2 ? 1 : -1];
typedef char check_282[sizeof(f_282(v_float)) == 2 ? 1 : -1];
typedef char check_283[sizeof(f_283(v_double)) == 2 ? 1 : -1];
typedef char check_284[sizeof(f_284(v_bool)) == 2 ? 1 : -1];
typedef char check_285[sizeof(f_285(v_enum)) == 2 ? 1 : -1];
typedef char check_286[sizeof(f_286(v_pint)) == 1 ? 1 : -1];
typedef char check_287[sizeof(f_287(v_pcint)) == 2 ? 1 : -1];
typedef char check_288[sizeof(f_288(v_pvoid)) == 1 ? 1 : -1];
typedef char check_289[sizeof(f_289(v_pA)) == 1 ? 1 : -1];
typedef char check_290[sizeof(f_290(v_pB)) == 1 ? 1 : -1];
typedef char check_291[sizeof(f_291(v_pC)) == 1 ? 1 : -1];
typedef char check_292[sizeof(f_292(v_pcchar)) == 2 ? 1 : -1];
int check_293 = sizeof(f_293(0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_294[sizeof(f_294('c')) == 2 ? 1 : -1];
typedef char check_295[sizeof(f_295(1L)) == 2 ? 1 : -1];
typedef char check_296[sizeof(f_296(1.0f)) == 2 ? 1 : -1];
typedef char check_297[sizeof(f_297(1.0)) == 2 ? 1 : -1];
typedef char check_298[sizeof(f_298(v_pvint)) == 2 ? 1 : -1];
typedef char check_299[sizeof(f_299(v_pcC)) == 2 ? 1 : -1];
typedef char check_300[sizeof(f_300(v_pchar)) == 1 ? 1 : -1];
typedef char check_301[sizeof(f_301("text")) == 2 ? 1 : -1];
int check_302 = sizeof(f_302(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_303 = sizeof(f_303(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_304 = sizeof(f_304(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_305 = sizeof(f_305(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_306[sizeof(f_306(v_ToInt)) == 2 ? 1 : -1];
int check_307 = sizeof(f_307(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_308[sizeof(f_308(v_ToPointer)) == 1 ? 1 : -1];
typedef char check_309[sizeof(f_309(e1)) == 2 ? 1 : -1];
typedef char check_310[sizeof(f_310(v_int + 1)) == 2 ? 1 : -1];
typedef char check_311[sizeof(f_311(v_ushort + v_ushort)) == 2 ? 1 : -1];
int check_312 = sizeof(f_312(v_char));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_313 = sizeof(f_313(v_schar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_314 = sizeof(f_314(v_uchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_315 = sizeof(f_315(v_short));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_316 = sizeof(f_316(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_317 = sizeof(f_317(v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_318 = sizeof(f_318(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_319 = sizeof(f_319(v_long));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_320 = sizeof(f_320(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_321 = sizeof(f_321(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_322 = sizeof(f_322(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_323 = sizeof(f_323(v_bool));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_324 = sizeof(f_324(v_enum));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_325[sizeof(f_325(v_pint)) == 1 ? 1 : -1];
typedef char check_326[sizeof(f_326(v_pcint)) == 1 ? 1 : -1];
int check_327 = sizeof(f_327(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_328 = sizeof(f_328(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_329 = sizeof(f_329(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_330 = sizeof(f_330(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_331 = sizeof(f_331(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_332 = sizeof(f_332(0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_333 = sizeof(f_333('c'));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_334 = sizeof(f_334(1L));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_335 = sizeof(f_335(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_336 = sizeof(f_336(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_337[sizeof(f_337(v_pvint)) == 2 ? 1 : -1];
int check_338 = sizeof(f_338(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_339 = sizeof(f_339(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_340 = sizeof(f_340("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_341 = sizeof(f_341(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_342 = sizeof(f_342(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_343 = sizeof(f_343(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_344 = sizeof(f_344(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_345 = sizeof(f_345(v_ToInt));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_346 = sizeof(f_346(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_347 = sizeof(f_347(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_348 = sizeof(f_348(e1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_349 = sizeof(f_349(v_int + 1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_350 = sizeof(f_350(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_351 = sizeof(f_351(v_char));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_352 = sizeof(f_352(v_schar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_353 = sizeof(f_353(v_uchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_354 = sizeof(f_354(v_short));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_355 = sizeof(f_355(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_356 = sizeof(f_356(v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_357 = sizeof(f_357(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_358 = sizeof(f_358(v_long));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_359 = sizeof(f_359(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_360 = sizeof(f_360(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_361 = sizeof(f_361(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_362 = sizeof(f_362(v_bool));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_363 = sizeof(f_363(v_enum));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_364[sizeof(f_364(v_pint)) == 3 ? 1 : -1];
int check_365 = sizeof(f_365(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_366[sizeof(f_366(v_pvoid)) == 3 ? 1 : -1];
typedef char check_367[sizeof(f_367(v_pA)) == 1 ? 1 : -1];
typedef char check_368[sizeof(f_368(v_pB)) == 2 ? 1 : -1];
typedef char check_369[sizeof(f_369(v_pC)) == 2 ? 1 : -1];
int check_370 = sizeof(f_370(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_371 = sizeof(f_371(0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_372 = sizeof(f_372('c'));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_373 = sizeof(f_373(1L));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_374 = sizeof(f_374(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_375 = sizeof(f_375(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_376 = sizeof(f_376(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_377 = sizeof(f_377(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_378[sizeof(f_378(v_pchar)) == 3 ? 1 : -1];
int check_379 = sizeof(f_379("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_380 = sizeof(f_380(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_381 = sizeof(f_381(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_382 = sizeof(f_382(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_383 = sizeof(f_383(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_384 = sizeof(f_384(v_ToInt));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_385 = sizeof(f_385(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_386[sizeof(f_386(v_ToPointer)) == 1 ? 1 : -1];
int check_387 = sizeof(f_387(e1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_388 = sizeof(f_388(v_int + 1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_389 = sizeof(f_389(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_390[sizeof(f_390(v_char)) == 1 ? 1 : -1];
typedef char check_391[sizeof(f_391(v_schar)) == 1 ? 1 : -1];
typedef char check_392[sizeof(f_392(v_uchar)) == 1 ? 1 : -1];
typedef char check_393[sizeof(f_393(v_short)) == 1 ? 1 : -1];
typedef char check_394[sizeof(f_394(v_ushort)) == 1 ? 1 : -1];
typedef char check_395[sizeof(f_395(v_int)) == 2 ? 1 : -1];
typedef char check_396[sizeof(f_396(v_uint)) == 1 ? 1 : -1];
typedef char check_397[sizeof(f_397(v_long)) == 1 ? 1 : -1];
typedef char check_398[sizeof(f_398(v_ulong)) == 1 ? 1 : -1];
typedef char check_399[sizeof(f_399(v_float)) == 1 ? 1 : -1];
typedef char check_400[sizeof(f_400(v_double)) == 1 ? 1 : -1];
typedef char check_401[sizeof(f_401(v_bool)) == 1 ? 1 : -1];
typedef char check_402[sizeof(f_402(v_enum)) == 1 ? 1 : -1];
int check_403 = sizeof(f_403(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_404 = sizeof(f_404(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_405 = sizeof(f_405(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_406 = sizeof(f_406(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_407 = sizeof(f_407(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_408 = sizeof(f_408(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_409 = sizeof(f_409(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_410[sizeof(f_410(0)) == 1 ? 1 : -1];
typedef char check_411[sizeof(f_411('c')) == 1 ? 1 : -1];
typedef char check_412[sizeof(f_412(1L)) == 1 ? 1 : -1];
typedef char check_413[sizeof(f_413(1.0f)) == 1 ? 1 : -1];
typedef char check_414[sizeof(f_414(1.0)) == 1 ? 1 : -1];
int check_415 = sizeof(f_415(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_416 = sizeof(f_416(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_417 = sizeof(f_417(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_418 = sizeof(f_418("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_419 = sizeof(f_419(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_420 = sizeof(f_420(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_421 = sizeof(f_421(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_422 = sizeof(f_422(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_423[sizeof(f_423(v_ToInt)) == 1 ? 1 : -1];
typedef char check_424[sizeof(f_424(v_ToIntAndDouble)) == 1 ? 1 : -1];
int check_425 = sizeof(f_425(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_426[sizeof(f_426(e1)) == 1 ? 1 : -1];
typedef char check_427[sizeof(f_427(v_int + 1)) == 1 ? 1 : -1];
typedef char check_428[sizeof(f_428(v_ushort + v_ushort)) == 1 ? 1 : -1];
int check_429 = sizeof(f_429(v_char));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_430 = sizeof(f_430(v_schar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_431 = sizeof(f_431(v_uchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_432 = sizeof(f_432(v_short));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_433 = sizeof(f_433(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_434 = sizeof(f_434(v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_435 = sizeof(f_435(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_436 = sizeof(f_436(v_long));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_437 = sizeof(f_437(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_438 = sizeof(f_438(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_439 = sizeof(f_439(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_440 = sizeof(f_440(v_bool));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_441 = sizeof(f_441(v_enum));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_442 = sizeof(f_442(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_443 = sizeof(f_443(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_444 = sizeof(f_444(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_445 = sizeof(f_445(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_446 = sizeof(f_446(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_447 = sizeof(f_447(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_448 = sizeof(f_448(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_449 = sizeof(f_449(0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_450 = sizeof(f_450('c'));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_451 = sizeof(f_451(1L));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_452 = sizeof(f_452(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_453 = sizeof(f_453(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_454 = sizeof(f_454(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_455 = sizeof(f_455(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_456 = sizeof(f_456(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_457 = sizeof(f_457("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_458[sizeof(f_458(v_A)) == 1 ? 1 : -1];
typedef char check_459[sizeof(f_459(v_B)) == 2 ? 1 : -1];
typedef char check_460[sizeof(f_460(v_C)) == 2 ? 1 : -1];
int check_461 = sizeof(f_461(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_462 = sizeof(f_462(v_ToInt));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_463 = sizeof(f_463(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_464 = sizeof(f_464(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_465 = sizeof(f_465(e1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_466 = sizeof(f_466(v_int + 1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_467 = sizeof(f_467(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_468[sizeof(f_468(v_char)) == 2 ? 1 : -1];
typedef char check_469[sizeof(f_469(v_schar)) == 2 ? 1 : -1];
typedef char check_470[sizeof(f_470(v_uchar)) == 2 ? 1 : -1];
typedef char check_471[sizeof(f_471(v_short)) == 2 ? 1 : -1];
typedef char check_472[sizeof(f_472(v_ushort)) == 2 ? 1 : -1];
typedef char check_473[sizeof(f_473(v_int)) == 2 ? 1 : -1];
typedef char check_474[sizeof(f_474(v_uint)) == 2 ? 1 : -1];
typedef char check_475[sizeof(f_475(v_long)) == 2 ? 1 : -1];
typedef char check_476[sizeof(f_476(v_ulong)) == 2 ? 1 : -1];
typedef char check_477[sizeof(f_477(v_float)) == 2 ? 1 : -1];
typedef char check_478[sizeof(f_478(v_double)) == 2 ? 1 : -1];
typedef char check_479[sizeof(f_479(v_bool)) == 2 ? 1 : -1];
typedef char check_480[sizeof(f_480(v_enum)) == 1 ? 1 : -1];
int check_481 = sizeof(f_481(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_482 = sizeof(f_482(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_483 = sizeof(f_483(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_484 = sizeof(f_484(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_485 = sizeof(f_485(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_486 = sizeof(f_486(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_487 = sizeof(f_487(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_488[sizeof(f_488(0)) == 2 ? 1 : -1];
typedef char check_489[sizeof(f_489('c')) == 2 ? 1 : -1];
typedef char check_490[sizeof(f_490(1L)) == 2 ? 1 : -1];
typedef char check_491[sizeof(f_491(1.0f)) == 2 ? 1 : -1];
typedef char check_492[sizeof(f_492(1.0)) == 2 ? 1 : -1];
int check_493 = sizeof(f_493(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_494 = sizeof(f_494(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_495 = sizeof(f_495(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_496 = sizeof(f_496("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_497 = sizeof(f_497(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_498 = sizeof(f_498(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_499 = sizeof(f_499(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_500 = sizeof(f_500(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_501[sizeof(f_501(v_ToInt)) == 2 ? 1 : -1];
typedef char check_502[sizeof(f_502(v_ToIntAndDouble)) == 2 ? 1 : -1];
int check_503 = sizeof(f_503(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_504[sizeof(f_504(e1)) == 1 ? 1 : -1];
typedef char check_505[sizeof(f_505(v_int + 1)) == 2 ? 1 : -1];
typedef char check_506[sizeof(f_506(v_ushort + v_ushort)) == 2 ? 1 : -1];
int check_507 = sizeof(f_507(v_char));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_508 = sizeof(f_508(v_schar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_509 = sizeof(f_509(v_uchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_510 = sizeof(f_510(v_short));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_511[sizeof(f_511(v_ushort)) == 1 ? 1 : -1];
int check_512 = sizeof(f_512(v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_513 = sizeof(f_513(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_514[sizeof(f_514(v_long)) == 2 ? 1 : -1];
int check_515 = sizeof(f_515(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_516 = sizeof(f_516(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_517 = sizeof(f_517(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_518 = sizeof(f_518(v_bool));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_519 = sizeof(f_519(v_enum));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_520 = sizeof(f_520(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_521 = sizeof(f_521(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_522 = sizeof(f_522(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_523 = sizeof(f_523(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_524 = sizeof(f_524(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_525 = sizeof(f_525(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_526 = sizeof(f_526(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_527 = sizeof(f_527(0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_528 = sizeof(f_528('c'));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_529[sizeof(f_529(1L)) == 2 ? 1 : -1];
int check_530 = sizeof(f_530(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_531 = sizeof(f_531(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_532 = sizeof(f_532(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_533 = sizeof(f_533(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_534 = sizeof(f_534(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_535 = sizeof(f_535("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_536 = sizeof(f_536(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_537 = sizeof(f_537(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_538 = sizeof(f_538(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_539 = sizeof(f_539(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_540 = sizeof(f_540(v_ToInt));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_541 = sizeof(f_541(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_542 = sizeof(f_542(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_543 = sizeof(f_543(e1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_544 = sizeof(f_544(v_int + 1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_545 = sizeof(f_545(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_546 = sizeof(f_546(v_char));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_547 = sizeof(f_547(v_schar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_548 = sizeof(f_548(v_uchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_549[sizeof(f_549(v_short)) == 1 ? 1 : -1];
int check_550 = sizeof(f_550(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_551 = sizeof(f_551(v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_552 = sizeof(f_552(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_553 = sizeof(f_553(v_long));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_554 = sizeof(f_554(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_555[sizeof(f_555(v_float)) == 2 ? 1 : -1];
int check_556 = sizeof(f_556(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_557 = sizeof(f_557(v_bool));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_558 = sizeof(f_558(v_enum));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_559 = sizeof(f_559(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_560 = sizeof(f_560(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_561 = sizeof(f_561(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_562 = sizeof(f_562(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_563 = sizeof(f_563(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_564 = sizeof(f_564(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_565 = sizeof(f_565(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_566 = sizeof(f_566(0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_567 = sizeof(f_567('c'));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_568 = sizeof(f_568(1L));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_569[sizeof(f_569(1.0f)) == 2 ? 1 : -1];
int check_570 = sizeof(f_570(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_571 = sizeof(f_571(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_572 = sizeof(f_572(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_573 = sizeof(f_573(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_574 = sizeof(f_574("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_575 = sizeof(f_575(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_576 = sizeof(f_576(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_577 = sizeof(f_577(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_578 = sizeof(f_578(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_579 = sizeof(f_579(v_ToInt));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_580 = sizeof(f_580(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_581 = sizeof(f_581(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_582 = sizeof(f_582(e1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_583 = sizeof(f_583(v_int + 1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_584 = sizeof(f_584(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_585[sizeof(f_585(v_char)) == 3 ? 1 : -1];
typedef char check_586[sizeof(f_586(v_schar)) == 3 ? 1 : -1];
typedef char check_587[sizeof(f_587(v_uchar)) == 3 ? 1 : -1];
typedef char check_588[sizeof(f_588(v_short)) == 3 ? 1 : -1];
int check_589 = sizeof(f_589(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_590[sizeof(f_590(v_int)) == 3 ? 1 : -1];
int check_591 = sizeof(f_591(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_592 = sizeof(f_592(v_long));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_593 = sizeof(f_593(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_594 = sizeof(f_594(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_595 = sizeof(f_595(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_596[sizeof(f_596(v_bool)) == 2 ? 1 : -1];
typedef char check_597[sizeof(f_597(v_enum)) == 3 ? 1 : -1];
typedef char check_598[sizeof(f_598(v_pint)) == 2 ? 1 : -1];
typedef char check_599[sizeof(f_599(v_pcint)) == 2 ? 1 : -1];
typedef char check_600[sizeof(f_600(v_pvoid)) == 2 ? 1 : -1];
typedef char check_601[sizeof(f_601(v_pA)) == 2 ? 1 : -1];
typedef char check_602[sizeof(f_602(v_pB)) == 2 ? 1 : -1];
typedef char check_603[sizeof(f_603(v_pC)) == 2 ? 1 : -1];
typedef char check_604[sizeof(f_604(v_pcchar)) == 1 ? 1 : -1];
typedef char check_605[sizeof(f_605(0)) == 3 ? 1 : -1];
typedef char check_606[sizeof(f_606('c')) == 3 ? 1 : -1];
int check_607 = sizeof(f_607(1L));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_608 = sizeof(f_608(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_609 = sizeof(f_609(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_610[sizeof(f_610(v_pvint)) == 2 ? 1 : -1];
typedef char check_611[sizeof(f_611(v_pcC)) == 2 ? 1 : -1];
typedef char check_612[sizeof(f_612(v_pchar)) == 1 ? 1 : -1];
typedef char check_613[sizeof(f_613("text")) == 1 ? 1 : -1];
int check_614 = sizeof(f_614(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_615 = sizeof(f_615(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_616 = sizeof(f_616(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_617 = sizeof(f_617(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_618[sizeof(f_618(v_ToInt)) == 3 ? 1 : -1];
int check_619 = sizeof(f_619(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_620[sizeof(f_620(v_ToPointer)) == 2 ? 1 : -1];
typedef char check_621[sizeof(f_621(e1)) == 3 ? 1 : -1];
typedef char check_622[sizeof(f_622(v_int + 1)) == 3 ? 1 : -1];
int check_623 = sizeof(f_623(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_624[sizeof(f_624(v_char)) == 2 ? 1 : -1];
typedef char check_625[sizeof(f_625(v_schar)) == 2 ? 1 : -1];
typedef char check_626[sizeof(f_626(v_uchar)) == 2 ? 1 : -1];
typedef char check_627[sizeof(f_627(v_short)) == 2 ? 1 : -1];
typedef char check_628[sizeof(f_628(v_ushort)) == 2 ? 1 : -1];
typedef char check_629[sizeof(f_629(v_int)) == 2 ? 1 : -1];
typedef char check_630[sizeof(f_630(v_uint)) == 2 ? 1 : -1];
typedef char check_631[sizeof(f_631(v_long)) == 2 ? 1 : -1];
typedef char check_632[sizeof(f_632(v_ulong)) == 2 ? 1 : -1];
typedef char check_633[sizeof(f_633(v_float)) == 2 ? 1 : -1];
typedef char check_634[sizeof(f_634(v_double)) == 2 ? 1 : -1];
typedef char check_635[sizeof(f_635(v_bool)) == 2 ? 1 : -1];
typedef char check_636[sizeof(f_636(v_enum)) == 2 ? 1 : -1];
int check_637 = sizeof(f_637(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_638 = sizeof(f_638(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_639 = sizeof(f_639(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_640 = sizeof(f_640(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_641 = sizeof(f_641(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_642 = sizeof(f_642(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_643 = sizeof(f_643(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_644[sizeof(f_644(0)) == 2 ? 1 : -1];
typedef char check_645[sizeof(f_645('c')) == 2 ? 1 : -1];
typedef char check_646[sizeof(f_646(1L)) == 2 ? 1 : -1];
typedef char check_647[sizeof(f_647(1.0f)) == 2 ? 1 : -1];
typedef char check_648[sizeof(f_648(1.0)) == 2 ? 1 : -1];
int check_649 = sizeof(f_649(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_650 = sizeof(f_650(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_651 = sizeof(f_651(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_652 = sizeof(f_652("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_653 = sizeof(f_653(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_654 = sizeof(f_654(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_655 = sizeof(f_655(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_656 = sizeof(f_656(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_657[sizeof(f_657(v_ToInt)) == 2 ? 1 : -1];
int check_658 = sizeof(f_658(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_659 = sizeof(f_659(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_660[sizeof(f_660(e1)) == 2 ? 1 : -1];
typedef char check_661[sizeof(f_661(v_int + 1)) == 2 ? 1 : -1];
typedef char check_662[sizeof(f_662(v_ushort + v_ushort)) == 2 ? 1 : -1];
int check_663 = sizeof(f_663(v_char));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_664 = sizeof(f_664(v_schar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_665 = sizeof(f_665(v_uchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_666 = sizeof(f_666(v_short));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_667 = sizeof(f_667(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_668 = sizeof(f_668(v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_669 = sizeof(f_669(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_670 = sizeof(f_670(v_long));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_671 = sizeof(f_671(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_672 = sizeof(f_672(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_673 = sizeof(f_673(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_674 = sizeof(f_674(v_bool));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_675 = sizeof(f_675(v_enum));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_676 = sizeof(f_676(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_677 = sizeof(f_677(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_678 = sizeof(f_678(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_679 = sizeof(f_679(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_680 = sizeof(f_680(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_681 = sizeof(f_681(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_682 = sizeof(f_682(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_683 = sizeof(f_683(0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_684 = sizeof(f_684('c'));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_685 = sizeof(f_685(1L));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_686 = sizeof(f_686(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_687 = sizeof(f_687(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_688 = sizeof(f_688(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_689 = sizeof(f_689(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_690 = sizeof(f_690(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_691 = sizeof(f_691("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_692 = sizeof(f_692(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_693 = sizeof(f_693(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_694 = sizeof(f_694(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_695 = sizeof(f_695(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_696 = sizeof(f_696(v_ToInt));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_697 = sizeof(f_697(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_698 = sizeof(f_698(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_699 = sizeof(f_699(e1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_700 = sizeof(f_700(v_int + 1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_701 = sizeof(f_701(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_702[sizeof(f_702(v_char)) == 1 ? 1 : -1];
typedef char check_703[sizeof(f_703(v_schar)) == 1 ? 1 : -1];
typedef char check_704[sizeof(f_704(v_uchar)) == 1 ? 1 : -1];
typedef char check_705[sizeof(f_705(v_short)) == 1 ? 1 : -1];
typedef char check_706[sizeof(f_706(v_ushort)) == 1 ? 1 : -1];
typedef char check_707[sizeof(f_707(v_int)) == 1 ? 1 : -1];
typedef char check_708[sizeof(f_708(v_uint)) == 1 ? 1 : -1];
typedef char check_709[sizeof(f_709(v_long)) == 1 ? 1 : -1];
typedef char check_710[sizeof(f_710(v_ulong)) == 1 ? 1 : -1];
typedef char check_711[sizeof(f_711(v_float)) == 1 ? 1 : -1];
typedef char check_712[sizeof(f_712(v_double)) == 1 ? 1 : -1];
typedef char check_713[sizeof(f_713(v_bool)) == 1 ? 1 : -1];
typedef char check_714[sizeof(f_714(v_enum)) == 1 ? 1 : -1];
typedef char check_715[sizeof(f_715(v_pint)) == 2 ? 1 : -1];
typedef char check_716[sizeof(f_716(v_pcint)) == 2 ? 1 : -1];
typedef char check_717[sizeof(f_717(v_pvoid)) == 2 ? 1 : -1];
typedef char check_718[sizeof(f_718(v_pA)) == 2 ? 1 : -1];
typedef char check_719[sizeof(f_719(v_pB)) == 2 ? 1 : -1];
typedef char check_720[sizeof(f_720(v_pC)) == 2 ? 1 : -1];
typedef char check_721[sizeof(f_721(v_pcchar)) == 2 ? 1 : -1];
typedef char check_722[sizeof(f_722(0)) == 1 ? 1 : -1];
typedef char check_723[sizeof(f_723('c')) == 1 ? 1 : -1];
typedef char check_724[sizeof(f_724(1L)) == 1 ? 1 : -1];
typedef char check_725[sizeof(f_725(1.0f)) == 1 ? 1 : -1];
typedef char check_726[sizeof(f_726(1.0)) == 1 ? 1 : -1];
typedef char check_727[sizeof(f_727(v_pvint)) == 2 ? 1 : -1];
typedef char check_728[sizeof(f_728(v_pcC)) == 2 ? 1 : -1];
typedef char check_729[sizeof(f_729(v_pchar)) == 2 ? 1 : -1];
typedef char check_730[sizeof(f_730("text")) == 2 ? 1 : -1];
typedef char check_731[sizeof(f_731(v_A)) == 2 ? 1 : -1];
typedef char check_732[sizeof(f_732(v_B)) == 2 ? 1 : -1];
typedef char check_733[sizeof(f_733(v_C)) == 2 ? 1 : -1];
typedef char check_734[sizeof(f_734(v_Other)) == 2 ? 1 : -1];
typedef char check_735[sizeof(f_735(v_ToInt)) == 1 ? 1 : -1];
typedef char check_736[sizeof(f_736(v_ToIntAndDouble)) == 1 ? 1 : -1];
typedef char check_737[sizeof(f_737(v_ToPointer)) == 2 ? 1 : -1];
typedef char check_738[sizeof(f_738(e1)) == 1 ? 1 : -1];
typedef char check_739[sizeof(f_739(v_int + 1)) == 1 ? 1 : -1];
typedef char check_740[sizeof(f_740(v_ushort + v_ushort)) == 1 ? 1 : -1];
int check_741 = sizeof(f_741(v_char));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_742 = sizeof(f_742(v_schar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_743 = sizeof(f_743(v_uchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_744 = sizeof(f_744(v_short));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_745 = sizeof(f_745(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_746 = sizeof(f_746(v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_747 = sizeof(f_747(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_748 = sizeof(f_748(v_long));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_749 = sizeof(f_749(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_750 = sizeof(f_750(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_751 = sizeof(f_751(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_752 = sizeof(f_752(v_bool));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_753 = sizeof(f_753(v_enum));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_754[sizeof(f_754(v_pint)) == 2 ? 1 : -1];
typedef char check_755[sizeof(f_755(v_pcint)) == 2 ? 1 : -1];
typedef char check_756[sizeof(f_756(v_pvoid)) == 2 ? 1 : -1];
typedef char check_757[sizeof(f_757(v_pA)) == 1 ? 1 : -1];
typedef char check_758[sizeof(f_758(v_pB)) == 1 ? 1 : -1];
typedef char check_759[sizeof(f_759(v_pC)) == 1 ? 1 : -1];
typedef char check_760[sizeof(f_760(v_pcchar)) == 2 ? 1 : -1];
int check_761 = sizeof(f_761(0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_762 = sizeof(f_762('c'));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_763 = sizeof(f_763(1L));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_764 = sizeof(f_764(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_765 = sizeof(f_765(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_766 = sizeof(f_766(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_767[sizeof(f_767(v_pcC)) == 1 ? 1 : -1];
typedef char check_768[sizeof(f_768(v_pchar)) == 2 ? 1 : -1];
typedef char check_769[sizeof(f_769("text")) == 2 ? 1 : -1];
int check_770 = sizeof(f_770(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_771 = sizeof(f_771(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_772 = sizeof(f_772(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_773 = sizeof(f_773(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_774 = sizeof(f_774(v_ToInt));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_775 = sizeof(f_775(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_776[sizeof(f_776(v_ToPointer)) == 1 ? 1 : -1];
int check_777 = sizeof(f_777(e1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_778 = sizeof(f_778(v_int + 1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_779 = sizeof(f_779(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_780 = sizeof(f_780(v_char));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_781 = sizeof(f_781(v_schar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_782 = sizeof(f_782(v_uchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_783 = sizeof(f_783(v_short));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_784 = sizeof(f_784(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_785 = sizeof(f_785(v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_786 = sizeof(f_786(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_787[sizeof(f_787(v_long)) == 1 ? 1 : -1];
int check_788 = sizeof(f_788(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_789[sizeof(f_789(v_float)) == 2 ? 1 : -1];
typedef char check_790[sizeof(f_790(v_double)) == 2 ? 1 : -1];
int check_791 = sizeof(f_791(v_bool));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_792 = sizeof(f_792(v_enum));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_793 = sizeof(f_793(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_794 = sizeof(f_794(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_795 = sizeof(f_795(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_796 = sizeof(f_796(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_797 = sizeof(f_797(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_798 = sizeof(f_798(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_799 = sizeof(f_799(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_800 = sizeof(f_800(0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_801 = sizeof(f_801('c'));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_802[sizeof(f_802(1L)) == 1 ? 1 : -1];
typedef char check_803[sizeof(f_803(1.0f)) == 2 ? 1 : -1];
typedef char check_804[sizeof(f_804(1.0)) == 2 ? 1 : -1];
int check_805 = sizeof(f_805(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_806 = sizeof(f_806(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_807 = sizeof(f_807(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_808 = sizeof(f_808("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_809 = sizeof(f_809(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_810 = sizeof(f_810(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_811 = sizeof(f_811(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_812 = sizeof(f_812(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_813 = sizeof(f_813(v_ToInt));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_814 = sizeof(f_814(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_815 = sizeof(f_815(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_816 = sizeof(f_816(e1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_817 = sizeof(f_817(v_int + 1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_818 = sizeof(f_818(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_819 = sizeof(f_819(v_char));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_820 = sizeof(f_820(v_schar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_821 = sizeof(f_821(v_uchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_822 = sizeof(f_822(v_short));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_823[sizeof(f_823(v_ushort)) == 1 ? 1 : -1];
int check_824 = sizeof(f_824(v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_825[sizeof(f_825(v_uint)) == 1 ? 1 : -1];
typedef char check_826[sizeof(f_826(v_long)) == 2 ? 1 : -1];
int check_827 = sizeof(f_827(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_828 = sizeof(f_828(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_829 = sizeof(f_829(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_830 = sizeof(f_830(v_bool));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_831 = sizeof(f_831(v_enum));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_832 = sizeof(f_832(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_833 = sizeof(f_833(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_834 = sizeof(f_834(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_835 = sizeof(f_835(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_836 = sizeof(f_836(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_837 = sizeof(f_837(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_838 = sizeof(f_838(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_839 = sizeof(f_839(0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_840 = sizeof(f_840('c'));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_841[sizeof(f_841(1L)) == 2 ? 1 : -1];
int check_842 = sizeof(f_842(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_843 = sizeof(f_843(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_844 = sizeof(f_844(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_845 = sizeof(f_845(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_846 = sizeof(f_846(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_847 = sizeof(f_847("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_848 = sizeof(f_848(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_849 = sizeof(f_849(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_850 = sizeof(f_850(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_851 = sizeof(f_851(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_852 = sizeof(f_852(v_ToInt));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_853 = sizeof(f_853(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_854 = sizeof(f_854(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_855 = sizeof(f_855(e1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_856 = sizeof(f_856(v_int + 1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_857[sizeof(f_857(v_ushort + v_ushort)) == 1 ? 1 : -1];
int check_858 = sizeof(f_858(v_char));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_859[sizeof(f_859(v_schar)) == 1 ? 1 : -1];
typedef char check_860[sizeof(f_860(v_uchar)) == 2 ? 1 : -1];
int check_861 = sizeof(f_861(v_short));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_862 = sizeof(f_862(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_863 = sizeof(f_863(v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_864 = sizeof(f_864(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_865 = sizeof(f_865(v_long));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_866 = sizeof(f_866(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_867 = sizeof(f_867(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_868 = sizeof(f_868(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_869 = sizeof(f_869(v_bool));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_870 = sizeof(f_870(v_enum));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_871 = sizeof(f_871(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_872 = sizeof(f_872(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_873 = sizeof(f_873(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_874 = sizeof(f_874(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_875 = sizeof(f_875(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_876 = sizeof(f_876(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_877 = sizeof(f_877(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_878 = sizeof(f_878(0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_879 = sizeof(f_879('c'));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_880 = sizeof(f_880(1L));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_881 = sizeof(f_881(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_882 = sizeof(f_882(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_883 = sizeof(f_883(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_884 = sizeof(f_884(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_885 = sizeof(f_885(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_886 = sizeof(f_886("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_887 = sizeof(f_887(v_A));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_888 = sizeof(f_888(v_B));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_889 = sizeof(f_889(v_C));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_890 = sizeof(f_890(v_Other));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_891 = sizeof(f_891(v_ToInt));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_892 = sizeof(f_892(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_893 = sizeof(f_893(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_894 = sizeof(f_894(e1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_895 = sizeof(f_895(v_int + 1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_896 = sizeof(f_896(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_897 = sizeof(f_897(v_char));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_898 = sizeof(f_898(v_schar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_899 = sizeof(f_899(v_uchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_900 = sizeof(f_900(v_short));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_901 = sizeof(f_901(v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_902 = sizeof(f_902(v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_903 = sizeof(f_903(v_uint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_904 = sizeof(f_904(v_long));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_905 = sizeof(f_905(v_ulong));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_906 = sizeof(f_906(v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_907 = sizeof(f_907(v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_908 = sizeof(f_908(v_bool));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_909 = sizeof(f_909(v_enum));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_910 = sizeof(f_910(v_pint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_911 = sizeof(f_911(v_pcint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_912 = sizeof(f_912(v_pvoid));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_913 = sizeof(f_913(v_pA));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_914 = sizeof(f_914(v_pB));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_915 = sizeof(f_915(v_pC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_916 = sizeof(f_916(v_pcchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_917 = sizeof(f_917(0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_918 = sizeof(f_918('c'));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_919 = sizeof(f_919(1L));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_920 = sizeof(f_920(1.0f));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_921 = sizeof(f_921(1.0));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_922 = sizeof(f_922(v_pvint));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_923 = sizeof(f_923(v_pcC));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_924 = sizeof(f_924(v_pchar));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_925 = sizeof(f_925("text"));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
typedef char check_926[sizeof(f_926(v_A)) == 1 ? 1 : -1];
typedef char check_927[sizeof(f_927(v_B)) == 1 ? 1 : -1];
typedef char check_928[sizeof(f_928(v_C)) == 1 ? 1 : -1];
typedef char check_929[sizeof(f_929(v_Other)) == 2 ? 1 : -1];
int check_930 = sizeof(f_930(v_ToInt));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_931 = sizeof(f_931(v_ToIntAndDouble));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_932 = sizeof(f_932(v_ToPointer));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_933 = sizeof(f_933(e1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_934 = sizeof(f_934(v_int + 1));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_935 = sizeof(f_935(v_ushort + v_ushort));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[Pe304]
int check_936 = sizeof(f_936(v_int, v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_937 = sizeof(f_937(v_long, v_long));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_938[sizeof(f_938(v_int, v_long)) == 1 ? 1 : -1];
typedef char check_939[sizeof(f_939(v_char, v_long)) == 1 ? 1 : -1];
int check_940 = sizeof(f_940(v_int, v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_941 = sizeof(f_941(v_long, v_double));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
int check_942 = sizeof(f_942(v_short, v_float));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_943[sizeof(f_943(v_int)) == 1 ? 1 : -1];
typedef char check_944[sizeof(f_944(v_int, v_int)) == 2 ? 1 : -1];
typedef char check_945[sizeof(f_945(v_int, v_long)) == 2 ? 1 : -1];
typedef char check_946[sizeof(f_946(v_int, v_pA)) == 1 ? 1 : -1];
int check_947 = sizeof(f_947(v_int, v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_948[sizeof(f_948(v_int, v_long)) == 2 ? 1 : -1];
typedef char check_949[sizeof(f_949(1, v_int)) == 1 ? 1 : -1];
int check_950 = sizeof(f_950(v_pC, v_int));
// CHECK: overload-table.cpp",[[# @LINE - 1]]  Error[{{Pe308|Pe417}}]
typedef char check_951[sizeof(f_951(v_pC, v_long)) == 2 ? 1 : -1];
typedef char check_952[sizeof(f_952(v_pA, v_long)) == 1 ? 1 : -1];
typedef char check_953[sizeof(f_953(v_int, v_int, v_int)) == 2 ? 1 : -1];
typedef char check_954[sizeof(f_954(v_pA, v_bool, v_int)) == 1 ? 1 : -1];
typedef char check_955[sizeof(v_Object.get()) == 1 ? 1 : -1];
typedef char check_956[sizeof(v_cObject.get()) == 2 ? 1 : -1];
typedef char check_957[sizeof(v_Object.shared(1)) == 3 ? 1 : -1];
typedef char check_958[sizeof(v_Object.shared(1L)) == 1 ? 1 : -1];
typedef char check_959[sizeof(v_cObject.shared(v_char)) == 3 ? 1 : -1];
typedef char check_960[sizeof(Object::shared(v_int)) == 3 ? 1 : -1];
// CHECK: Errors: 642
