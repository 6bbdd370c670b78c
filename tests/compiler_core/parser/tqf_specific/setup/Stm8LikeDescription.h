// An STM8-like target description for the adapter's setup tests: the STM8 integer, floating
// and memory types with int as wide as short int and long long as wide as long int.
#pragma once

#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/misra/CfmSuite.h"
#include "compiler_core/parser/tqf_specific/setup/PaInit.h"
#include "compiler_core/util/scalar/SsIntegralType.h"

// Provides the target that setup tests start from. Fresh builds a PaInit from the
// default-constructed hook, dialect, language and library and from suites that report any check
// number as implemented; Describe then fills it with types, memories, defaults and version. The
// target control is left to the caller. Describe passes addresses of the integral type members, so
// this object must outlive any use of those pointers.
class NoChecks final : public CfmSuiteCollection {
public:
  bool IsCheckImplemented(int32_t) const override { return true; }
};

class Stm8LikeDescription {
public:
  // Everything Initialize asks for except the target control.
  void Describe(PaInit& setup, int32_t build = 106) {
    setup.InitChar("char", &s8, &u8, 1, 2, 1, 1, 41, false);
    setup.InitInteger("short int", &s16, &u16, 3, 4, 2, 1, 40);
    setup.InitInteger("int", &s16, &u16, 3, 4, 2, 1, 40);
    setup.InitInteger("long int", &s32, &u32, 5, 6, 4, 1, 38);
    setup.InitInteger("long long int", &s32, &u32, 5, 6, 4, 1, 38);
    // All three names get the same 32-bit s32 and the same numbers, so double and long double are
    // no wider than float here.
    for (const char* name : {"float", "double", "long double"}) setup.InitFloat(name, &s32, 8, 4, 1);
    setup.InitFloat(false, false);
    setup.InitBool("unsigned char");
    setup.InitWchar_t("unsigned short int");
    setup.InitShiftCount("unsigned char");
    setup.InitIntPtrT("short int");
    setup.InitCodeMemoryAttr("__near_func", &u16, 9, 2, 1, 1, true, "");
    setup.InitCodeMemoryAttr("__far_func", &u24, 10, 3, 1, 2, false, "not here");
    setup.InitDataMemoryAttr("__tiny", &u8, 11, 1, 1, 4, false, "char", true, "");
    setup.InitDataMemoryAttr("__near", &u16, 12, 2, 1, 5, true, "short int", true, "");
    setup.InitDataMemoryAttr("__far", &u24, 13, 3, 1, 6, false, "short int", true, "");
    setup.InitDataMemoryAttr("__eeprom", &u16, 15, 2, 1, 8, false, "short int", true, "");
    // 8 is also the number __eeprom was registered with above, so the two lines have to change
    // together.
    setup.AddMemoryWithoutVariables(8);
    setup.SetHeapSegmentName(5, "HEAP");
    setup.SetVoidTypeNumber(16);
    setup.SetUnionTypeNumber(17);
    setup.SetStructTypeNumber(18);
    setup.SetFunctionTypeNumber(19);
    setup.SetArrayTypeNumber(20);
    // 5 and 1 are the numbers given above to __near and __near_func, the data and the code memory
    // registered with true.
    setup.SetDefaultPointerMemories(5, 1);
    setup.InitJmpBuf("unsigned char", 28);
    setup.VaArgumentHandling(true, 1, true);
    setup.SetTid(0x3800);
    // The build is the one value a caller can vary; two descriptions with different builds differ
    // in nothing else.
    setup.SetVersion(1, 40, 1, build);
    setup.SetLittleEndian(false);
    setup.InitPredefinedMacros("__KVCSTM8__", "1");
    setup.SetMultipleInheritance(0);
    setup.SetupIA64("stm8abi");
  }

  PaInit Fresh(uint8_t mode = 0) { return PaInit(hook, dialect, language, library, suites, mode); }

  ClAny hook, dialect, language, library;
  NoChecks suites;
  SsIntegralType s8{8, true}, u8{8, false}, s16{16, true}, u16{16, false}, s24{24, true}, u24{24, false},
      s32{32, true}, u32{32, false}, s48{48, true}, u48{48, false};
};
