// The KOBIN writer's records of front-end functions: the function flags of 176 and 177 from the
// routine's attributes, its type, the registers it changes and its calls; the calling-convention
// record 195, left out when it says no more than the default; the library-requirement record
// 224 of a defined function.
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaLibraryAnnotation.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/output/dwarf/types/FrontEndTypesFixture.h"
#include "tests/compiler_core/output/kobin/KobinWriterTables.h"
#include "tests/support/TestSymbols.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr uint8_t kRootAttribute = 1;
constexpr uint8_t kNoReturnAttribute = 2;
constexpr uint8_t kReturnsFirst = 1 << 5;
// A function type's memory attribute outside the settings' third set.
constexpr uint32_t kOtherMemory = 0x200;

ModuleBytes U32(uint32_t value) { return ModuleU16(value >> 16) + ModuleU16(value & 0xFFFF); }

// Record 195 with the register bits, the first register in the top bit of the first byte.
ModuleBytes CallingConvention(uint32_t flags, const ModuleBytes& bits) {
  return ModuleBytes{0xC3} + ModuleU16(uint32_t(5 + bits.size())) + U32(flags) + ModuleBytes{uint8_t(bits.size())} +
         bits;
}

class KobinFunctionRecords : public FrontEndTypes, protected KobinWriterTables {
protected:
  KobinFunctionRecords() {
    tables.settings.typeInfo = false;
    for (auto [text, number] : {std::pair{"__intrinsic", 0}, {"__root", 1}, {"__noreturn", 2}})
      pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, text, uint32_t(number), true, true,
                          nullptr, false, false);
  }

  routine_entry* Routine(const char* name) {
    routine_entry* routine = alloc_routine();
    routine->header.name = name;
    routine->type = routine_type();
    return routine;
  }
  static void SetAttribute(routine_entry* routine, uint32_t n) {
    pa_set_object_attribute(routine->object_attributes, PaAttributeKind::Function, n);
  }
  PaFunctionSymbolTQF& Symbol(routine_entry* routine) { return *FunctionSymbolFor(routine); }

  // The symbol group of one defined public function "f" at offset 0 of `code`, without frames:
  // its symbol, 176 with the flags, the two empty frame lists and what follows them.
  ModuleBytes DefinedF(uint32_t flags, const ModuleBytes& after) const {
    const ModuleBytes symbol = Level(1) ? ModuleBytes{0xCE, 0, 0, 0, 16, 0x02} + ModuleU16(code.Id()) +
                                              ModuleBytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
                                        : ModuleBytes{0xA6, 0x02} + ModuleU16(code.Id()) +
                                              ModuleBytes{0, 0, 0, 0, 0x01, 'f', 0, 0, 0, 0, 0};
    return symbol + ModuleBytes{0xB0, 0, 0, 0xFF, 0xFF, 0, 0} + U32(flags) + ModuleBytes{0, 0} +
           ModuleBytes{0xC4, 0, 0, 0, 0, 0xC4, 0, 0, 0, 0} + after;
  }
  bool Level(int32_t level) const { return tables.settings.KobinVersionFlag(level); }

  // Writes f as a defined public function of the module and answers its symbol group (the
  // name group of level 1 and up left out).
  ModuleBytes WriteDefined(PaFunctionSymbolTQF& f) {
    OgAsmLabelConcrete& label = *tables.labels.LabelForSymbol(f);
    tables.labels.Define(label, &code, 0, 0);
    tables.functions.DeclareFunction({&label, 0, {}, {}, {}, 0}, &code, 0);
    std::unique_ptr<OgKobinModule> writer = Writer();
    writer->BeginModule("m", true);
    writer->DeclarePublic(label, std::nullopt, &code, 0, {"", &f}, true, false, 0);
    writer->EndModule(true, false, nullptr, 0);
    return SymbolGroup();
  }
  // Declares f as an external function of the module; answers the symbol group.
  ModuleBytes WriteExternal(PaSymbol& f, uint32_t index, bool weak) {
    OgAsmLabelConcrete& label = *tables.labels.LabelForSymbol(f);
    tables.functions.AddCalledFunction(label);
    std::unique_ptr<OgKobinModule> writer = Writer();
    writer->BeginModule("m", true);
    writer->DeclareExternal(label, index, {"", &f}, weak);
    writer->EndModule(true, false, nullptr, 0);
    return SymbolGroup();
  }
  // What lies between the module attributes (and the name records) and the end record: the
  // types and the symbols.
  ModuleBytes SymbolGroup() const {
    const ModuleBytes written = Written();
    const size_t head = Head().size();
    size_t start = head;
    // Name records: tag, a 32-bit length, that many bytes.
    while (start < written.size() && written[start] == 0xCD)
      start += 5 + (size_t(written[start + 1]) << 24 | size_t(written[start + 2]) << 16 |
                    size_t(written[start + 3]) << 8 | written[start + 4]);
    // The end record, the checksum and the byte after the file's last module.
    if (written.size() < start + 4) return {};
    return ModuleBytes(written.begin() + long(start), written.end() - 4);
  }

  OgNormalSegmentPart code{"CODE", 1, 1, 0, 2, 0};
};

TEST_F(KobinFunctionRecords, FlagsCarryTheAttributesTypeAndChangedRegisters) {
  routine_entry* routine = Routine("f");
  SetAttribute(routine, kRootAttribute);
  PaFunctionSymbolTQF& f = Symbol(routine);
  // Registers 0 and 2 of 0-3 change; the target gave register 2 the byte 5.
  f.SetChangedRegisters({true, false, true, false});
  tables.settings.AddToMaskMap("2", 0);
  tables.settings.AddToMaskMap("2", 2);
  tables.settings.AddToMaskMap("3", 1);
  EXPECT_EQ(WriteDefined(f), DefinedF(0x500000 | kOtherMemory | 0x20, CallingConvention(0, {0xA0})));
}

struct ConventionCase {
  const char* what;
  int32_t level;
  uint8_t attribute;  // 0: none
  uint8_t effects;
  std::vector<bool> changed;
  uint32_t flags;
  ModuleBytes record;
};

// Names the case in test listings, which would otherwise show the record's raw bytes.
void PrintTo(const ConventionCase& c, std::ostream* out) { *out << c.what; }

class KobinCallingConvention : public KobinFunctionRecords, public testing::WithParamInterface<ConventionCase> {
protected:
  // The bytes after the first 176 record's two frame lists, up to the end record: what the
  // function's symbol ends with at every level.
  static ModuleBytes After(const ModuleBytes& group, const ModuleBytes& pattern) {
    auto at = std::search(group.begin(), group.end(), pattern.begin(), pattern.end());
    return at == group.end() ? ModuleBytes{0xEE} : ModuleBytes(at + long(pattern.size()), group.end());
  }
};

TEST_P(KobinCallingConvention, RecordSaysWhatDiffersFromTheDefault) {
  const ConventionCase& c = GetParam();
  if (c.level > 0) tables.settings.SetKobinVersion(c.level);
  routine_entry* routine = Routine("f");
  if (c.attribute) SetAttribute(routine, c.attribute);
  routine->effects[1] = c.effects;
  PaFunctionSymbolTQF& f = Symbol(routine);
  f.SetChangedRegisters(c.changed);
  const ModuleBytes group = WriteDefined(f);
  const ModuleBytes flags = After(group, {0xB0, 0, 0, 0xFF, 0xFF, 0, 0});
  EXPECT_EQ(ModuleBytes(flags.begin(), flags.begin() + std::min<long>(4, long(flags.size()))), U32(c.flags));
  const ModuleBytes frames{0, 0, 0xC4, 0, 0, 0, 0, 0xC4, 0, 0, 0, 0};
  EXPECT_EQ(After(group, frames), c.record);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KobinCallingConvention,
    testing::Values(
        ConventionCase{"nothing known", 2, 0, 0, {}, kOtherMemory, {}},
        ConventionCase{"every register changes", 2, 0, 0, {true, true, true}, kOtherMemory, {}},
        ConventionCase{"a register kept", 2, 0, 0, {true, false, true}, kOtherMemory, CallingConvention(0, {0xA0})},
        ConventionCase{"first argument back", 0, 0, kReturnsFirst, {}, 0x10000 | kOtherMemory,
                       CallingConvention(0x01, {})},
        // Never returning is said from level 1 on.
        ConventionCase{"never returns, level 0", 0, kNoReturnAttribute, 0, {}, kOtherMemory, {}},
        ConventionCase{"never returns, level 1", 1, kNoReturnAttribute, 0, {}, kOtherMemory,
                       CallingConvention(0x02, {})},
        ConventionCase{"never returns, level 3", 3, kNoReturnAttribute, 0, {false}, kOtherMemory,
                       CallingConvention(0x02, {0x00})}));

TEST_F(KobinFunctionRecords, ExternalFunctionGetsItsFlagsAndCallingConvention) {
  routine_entry* routine = Routine("ext");
  SetAttribute(routine, 0);  // __intrinsic
  routine->effects[1] = kReturnsFirst;
  const ModuleBytes group = WriteExternal(Symbol(routine), 3, false);
  const ModuleBytes symbol = ModuleBytes{0xA6, 0x05, 0x00, 0x03, 0, 0, 0, 0, 0x03, 'e', 'x', 't', 0, 0, 0, 0, 0};
  const ModuleBytes function = ModuleBytes{0xB1, 0, 0} + U32(0x10000 | kOtherMemory | 0x01);
  const ModuleBytes frames{0xC4, 0, 0, 0, 0};
  EXPECT_EQ(group, symbol + function + frames + CallingConvention(0x01, ModuleBytes()));
}

// A convention of the symbol's own describes its calls in place of the routine's facts.
TEST_F(KobinFunctionRecords, ConventionOfTheSymbolsOwnDescribesItsCalls) {
  TestSymbolFacts facts;
  facts.name = "own";
  facts.external = true;
  facts.root = true;
  facts.convention = PaCallingConvention{{true, false, true, true}, true};
  TestFunction own(facts);
  const ModuleBytes group = WriteExternal(own, 0, true);
  // A weak external (kind 28); the routine's own word still holds its root attribute.
  const ModuleBytes symbol = ModuleBytes{0xA6, 28, 0x00, 0x00, 0, 0, 0, 0, 0x03, 'o', 'w', 'n', 0, 0, 0, 0, 0};
  const ModuleBytes function = ModuleBytes{0xB1, 0, 0} + U32(0x20) + ModuleBytes{0xC4, 0, 0, 0, 0};
  EXPECT_EQ(group, symbol + function + CallingConvention(0x01, ModuleBytes{0xB0}));
}

TEST_F(KobinFunctionRecords, LibraryAnnotationFollowsTheFrames) {
  routine_entry* routine = Routine("f");
  PaFunctionSymbolTQF& f = Symbol(routine);
  PaLibraryAnnotation annotation{"printf", RequirementValueSet("widths,flags")};
  annotation.words.SetUndetermined();
  f.SetLibraryAnnotation(annotation);
  // Provides: kind 0; the list "unknown" first, then the words in order.
  const ModuleBytes provides = ModuleBytes{0xE0, 29, 0, 6} + ModuleText("printf") + ModuleBytes{20} +
                               ModuleText("unknown,flags,widths");
  EXPECT_EQ(WriteDefined(f), DefinedF(kOtherMemory, provides));
}

TEST_F(KobinFunctionRecords, DefaultRequirementsAreKindOne) {
  routine_entry* routine = Routine("f");
  routine->effects[0] = pa_default_requirements_mark;
  PaFunctionSymbolTQF& f = Symbol(routine);
  f.SetLibraryAnnotation({"scanf", RequirementValueSet("w")});
  const ModuleBytes requirement = ModuleBytes{0xE0, 9, 1, 5} + ModuleText("scanf") + ModuleBytes{1} + ModuleText("w");
  EXPECT_EQ(WriteDefined(f), DefinedF(kOtherMemory, requirement));
}

}  // namespace
