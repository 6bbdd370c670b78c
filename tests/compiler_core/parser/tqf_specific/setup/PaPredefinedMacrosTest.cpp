// The target's predefined macros over an STM8-like description: limits and their suffixes,
// the standard integer type names chosen by name and width, version facts, the memory macros
// and lists, and what the assembler's preprocessor leaves out.
#include "compiler_core/parser/tqf_specific/setup/PaPredefinedMacros.h"

#include "tests/compiler_core/parser/tqf_specific/setup/Stm8LikeDescription.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

class PaPredefinedMacrosTest : public testing::Test, protected Stm8LikeDescription {
protected:
  std::map<std::string, std::string> Macros(const PaInit& setup, PaMacroContext context = {}) {
    std::map<std::string, std::string> macros;
    for (const PaMacroDefinition& macro : PaTargetMacros(setup.Description(), context)) {
      EXPECT_TRUE(macros.emplace(macro.name, macro.value).second) << "defined twice: " << macro.name;
    }
    return macros;
  }
};

TEST_F(PaPredefinedMacrosTest, LimitsTypesAndFacts) {
  PaInit setup = Fresh();
  Describe(setup);
  std::map<std::string, std::string> macros = Macros(setup);
  for (const auto& [name, value] : std::map<std::string, std::string>{
           {"__CHAR_BITS__", "8"},
           {"__CHAR_MAX__", "0xff"},
           {"__CHAR_MIN__", "0"},
           {"__SIGNED_CHAR_MAX__", "127"},
           {"__SIGNED_CHAR_MIN__", "(-__SIGNED_CHAR_MAX__-1)"},
           {"__UNSIGNED_CHAR_MAX__", "0xff"},
           {"__UNSIGNED_INT_MAX__", "0xffffU"},
           {"__UNSIGNED_LONG_MAX__", "0xffffffffUL"},
           {"__SIGNED_LONG_LONG_MAX__", "2147483647LL"},
           {"__SHORT_SIZE__", "2"},
           {"__LONG_LONG_ALIGN__", "1"},
           // int sorts before short int, long int before long long int.
           {"__INT8_T_TYPE__", "signed char"},
           {"__UINT8_T_TYPE__", "unsigned char"},
           {"__INT8_SIZE_PREFIX__", "\"hh\""},
           {"__INT16_T_TYPE__", "signed int"},
           {"__INT16_SIZE_PREFIX__", "\"\""},
           {"__INT32_T_TYPE__", "signed long int"},
           {"__UINT32_T_MAX__", "0xffffffffUL"},
           {"__INT_LEAST16_T_TYPE__", "signed int"},
           {"__UINT16_C_SUFFIX__", "U"},
           {"__INT_LEAST32_SIZE_PREFIX__", "\"l\""},
           {"__INT_FAST8_T_TYPE__", "signed char"},
           {"__INT_FAST16_T_TYPE__", "signed int"},
           {"__INTMAX_T_TYPE__", "signed long int"},
           {"__INTMAX_C_SUFFIX__", "L"},
           {"__UINTMAX_C_SUFFIX__", "UL"},
           {"__FLOAT_SIZE__", "4"},
           {"__LONG_DOUBLE_ALIGN__", "1"},
           {"__SUBNORMAL_FLOATING_POINTS__", "1"},
           {"__SIZE_T_TYPE__", "unsigned short int"},
           {"__PTRDIFF_T_TYPE__", "signed short int"},
           {"__PTRDIFF_T_MIN__", "(-__PTRDIFF_T_MAX__-1)"},
           {"__INTPTR_T_TYPE__", "signed short int"},
           {"__JMP_BUF_NUM_ELEMENTS__", "28"},
           {"__TID__", "0x3800"},
           {"__VER__", "140"},
           {"__SUBVERSION__", "1"},
           {"__BUILD_NUMBER__", "106"},
           {"__ZRN_SYSTEMS_KVC__", "8"},
           {"__LITTLE_ENDIAN__", "0"},
           {"__BOOL_TYPE__", "unsigned char"},
           {"__WCHAR_T_TYPE__", "unsigned short int"},
           {"__WCHAR_T_SIZE__", "2"},
           {"__WCHAR_T_MAX__", "0xffff"},
           {"__DEF_PTR_MEM__", "__near"},
           {"__MULTIPLE_INHERITANCE__", "1"},
           {"__KVCSTM8__", "1"},
           {"__ZRN_COMPILERBASE__", "593160"},
       })
    EXPECT_EQ(macros[name], value) << name;
  for (const char* absent : {"__UNSIGNED_CHAR_MIN__", "__UINT16_T_MIN__", "__INT64_T_TYPE__", "__INT_LEAST64_T_TYPE__",
                             "__ZRN_SYSTEMS_ASM__", "__SIGNED_WCHAR_T__", "__PRAGMA_PACK_ON__", "__HAS_WEAK__"})
    EXPECT_EQ(macros.count(absent), 0u) << absent;
}

TEST_F(PaPredefinedMacrosTest, BuildNumberZeroIsMinusOne) {
  PaInit setup = Fresh();
  Describe(setup, 0);
  EXPECT_EQ(Macros(setup)["__BUILD_NUMBER__"], "-1");
}

// Only enabled memories count, numbered within their class; __far_func is disabled here.
TEST_F(PaPredefinedMacrosTest, MemoryMacrosAndLists) {
  PaInit setup = Fresh();
  Describe(setup);
  std::vector<PaMacroDefinition> definitions = PaTargetMacros(setup.Description(), {});
  std::map<std::string, PaMacroDefinition> macros;
  for (const PaMacroDefinition& macro : definitions) macros[macro.name] = macro;
  for (const auto& [name, value] : std::map<std::string, std::string>{
           {"__CODE_MEM0__", "__near_func"},
           {"__CODE_MEM0_UNIQUE_POINTER__", "1"},
           {"__DATA_MEM0__", "__tiny"},
           {"__DATA_MEM1__", "__near"},
           {"__DATA_MEM1_POINTER_OK__", "1"},
           {"__DATA_MEM1_INDEX_TYPE__", "short int"},
           {"__DATA_MEM1_SIZE_TYPE__", "unsigned short int"},
           {"__DATA_MEM1_INTPTR_TYPE__", "short int"},
           {"__DATA_MEM1_MAX_SIZE__", "0xffff"},
           {"__DATA_MEM1_HEAP_SEGMENT__", "\"HEAP\""},
           {"__DATA_MEM1_PAGE_SIZE__", "0"},
           {"__DATA_MEM1_HEAP__", "1"},
           {"__DATA_MEM0_PAGE_SIZE__", ""},
           {"__DATA_MEM2_INTPTR_TYPE__", "long int"},
           {"__DATA_MEM3_UNIQUE_POINTER__", "1"},
           {"__DATA_MEM3_VAR_OK__", "0"},
           {"__HEAP_MEM0__", "1"},
           {"__MULTIPLE_HEAPS__", "0"},
           {"__DEF_HEAP_MEM__", "__near"},
       })
    EXPECT_EQ(macros[name].value, value) << name;
  EXPECT_EQ(macros.count("__CODE_MEM1__"), 0u);
  const PaMacroDefinition& list = macros["__DATA_MEMORY_LIST3__"];
  EXPECT_TRUE(list.functionLike);
  EXPECT_EQ(list.parameters, (std::vector<std::string>{"_P1", "_P2"}));
  EXPECT_EQ(list.value,
            "__DATA_MEM_HELPER3__(__tiny, 0, _P1, _P2) __DATA_MEM_HELPER3__(__near, 1, _P1, _P2) "
            "__DATA_MEM_HELPER3__(__far, 2, _P1, _P2) __DATA_MEM_HELPER3__(__eeprom, 3, _P1, _P2)");
  // __eeprom holds no variables.
  EXPECT_EQ(macros["__VARD_MEMORY_LIST1__"].value,
            "__VARD_MEM_HELPER1__(__tiny, 0, __tiny) __VARD_MEM_HELPER1__(__near, 1, _) "
            "__VARD_MEM_HELPER1__(__far, 2, __far)");
  EXPECT_EQ(macros["__HEAPD_MEMORY_LIST1__"].value, "__HEAPD_MEM_HELPER1__(__near, 1, _)");
  // A list over no members is still defined, empty.
  ASSERT_EQ(macros.count("__TOPM_DATA_MEMORY_LIST2__"), 1u);
  EXPECT_EQ(macros["__TOPM_DATA_MEMORY_LIST2__"].value, "");
}

TEST_F(PaPredefinedMacrosTest, TheAssemblersPreprocessorGetsNoMemories) {
  PaInit setup = Fresh();
  Describe(setup);
  PaMacroContext context;
  context.assemblerMode = true;
  std::map<std::string, std::string> macros = Macros(setup, context);
  EXPECT_EQ(macros["__ZRN_SYSTEMS_ASM__"], "8");
  EXPECT_EQ(macros.count("__ZRN_SYSTEMS_KVC__"), 0u);
  EXPECT_EQ(macros["__DEF_PTR_MEM__"], "__near");
  for (const auto& [name, value] : macros) {
    for (const char* prefix : {"__DATA_MEM", "__CODE_MEM", "__HEAP_MEM"}) EXPECT_NE(name.rfind(prefix, 0), 0u) << name;
    EXPECT_EQ(name.find("MEMORY_LIST"), std::string::npos) << name;
  }
}

TEST_F(PaPredefinedMacrosTest, AnExtraTypeOfAnotherWidthStandsForItself) {
  PaInit setup = Fresh();
  Describe(setup);
  setup.InitInteger("__int24", &s24, &u24, 30, 31, 3, 1, 39, 0);
  std::map<std::string, std::string> macros = Macros(setup);
  EXPECT_EQ(macros["__INT24_T_TYPE__"], "signed __int24");
  EXPECT_EQ(macros["__INT_LEAST24_T_TYPE__"], "signed __int24");
  EXPECT_EQ(macros["__INT24_SIZE_PREFIX__"], "\"\"");
  EXPECT_EQ(macros["__INT_LEAST32_T_TYPE__"], "signed long int");
  EXPECT_EQ(macros["__UNSIGNED___INT24_MAX__"], "0xffffff");
}

TEST_F(PaPredefinedMacrosTest, AKindWithoutSizePrefixIsFatal) {
  PaInit setup = Fresh();
  Describe(setup);
  setup.InitInteger("__int48", &s48, &u48, 30, 31, 6, 1, 0, 6);
  EXPECT_NE(StopReport([&] { Macros(setup); }).find("PaInit - SizePrefix: Unknown integer type '__int48'"),
            std::string::npos);
}

// The default heap: the only heap lying in its own memory, else the memory holding the default
// data memory's heap; the macro names the same memory.
TEST_F(PaPredefinedMacrosTest, DefaultHeapMemory) {
  struct Case {
    const char* what;
    void (*change)(PaInit&, Stm8LikeDescription&);
    std::optional<uint16_t> heap;
  };
  for (const Case& c : std::vector<Case>{
           {"near's own heap", [](PaInit&, Stm8LikeDescription&) {}, 5},
           {"near's heap in huge, huge's own",
            [](PaInit& s, Stm8LikeDescription& t) {
              s.InitDataMemoryAttr("__huge", &t.u24, 14, 3, 1, 7, true, "long int", true, "");
              s.SetHeapMemory(5, 7);
            },
            7},
           {"two own heaps: the default data memory's decides",
            [](PaInit& s, Stm8LikeDescription& t) {
              s.InitDataMemoryAttr("__huge", &t.u24, 14, 3, 1, 7, true, "long int", true, "");
            },
            5},
       }) {
    PaInit setup = Fresh();
    Describe(setup);
    c.change(setup, *this);
    EXPECT_EQ(PaDefaultHeapMemory(setup.Description()), c.heap) << c.what;
    std::map<std::string, std::string> macros = Macros(setup);
    EXPECT_EQ(macros["__DEF_HEAP_MEM__"], *c.heap == 5 ? "__near" : "__huge") << c.what;
  }
}

}  // namespace
