// The KOBIN writer's symbols of front-end variables: location entries from the variable's
// history (runs of one location kept once, the later of two at one place, none for an empty
// history), and a variable declared local, which has no location whatever its history says.
#include "compiler_core/output/dwarf/types/OgBasicTypeCode.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/locations/OgVariableLocation.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/util/scalar/SsValue.h"
#include "tests/compiler_core/output/dwarf/types/FrontEndTypesFixture.h"
#include "tests/compiler_core/output/kobin/KobinWriterTables.h"

#include <gtest/gtest.h>

namespace {

class KobinVariableSymbols : public FrontEndTypes, protected KobinWriterTables {
protected:
  KobinVariableSymbols() { tables.settings.debugInfo = true; }

  // A defined variable of type int, with its public label at the start of the part.
  PaSymbol& Variable(const char* name) {
    variable_entry* variable = alloc_variable(1);
    variable->header.name = name;
    variable->type = cached_integer_type(ik_int);
    tables.labels.Define(*tables.labels.PublicLabel(name, false), &code, 0, 0);
    return *VariableSymbolFor(variable);
  }
  static OgVariableLocation Constant(int32_t value) {
    return OgVariableLocation(SsValue::FromInt(fixture_s16, value));
  }
  ModuleBytes Entry(uint32_t offset, uint8_t kind, uint32_t value) const {
    return ModuleU16(code.Id()) + ModuleBytes{0, 0, 0, uint8_t(offset), kind, 0x00, 0x02, 0, 0, 0, uint8_t(value)};
  }
  ModuleBytes SymbolHead(uint8_t kind, uint32_t part, char name) const {
    const uint8_t type = static_cast<uint8_t>(OgBasicTypeCode(integer(ik_int), true));
    return ModuleBytes{0xA6, kind} + ModuleU16(part) + ModuleBytes{0, 0, 0, 0, 0x01, uint8_t(name), 0x00, type};
  }

  OgNormalSegmentPart code{"CODE", 1, 1, 0, 2, 0};
};

TEST_F(KobinVariableSymbols, HistoryBecomesLocationEntriesOnceEach) {
  PaSymbol& g = Variable("g");
  PaSymbol& h = Variable("h");
  // Filled directly: the history's own appending would already drop the repeated entries.
  std::vector<OgVariableLocationHistory::Entry>& history = tables.history.Entries({&g, 0, 0});
  for (auto [offset, value] : {std::pair{2, 1}, {4, 1}, {6, 1}, {8, 2}, {8, 3}})
    history.push_back({Constant(value), &code, uint32_t(offset)});
  history.push_back({OgVariableLocation(), &code, 10});

  std::unique_ptr<OgKobinModule> writer = Writer();
  writer->BeginModule("m", true);
  writer->DeclarePublic(*tables.labels.FindByName("g"), std::nullopt, &code, 0, {"", &g}, true, false, 0);
  writer->DeclarePublic(*tables.labels.FindByName("h"), std::nullopt, &code, 0, {"", &h}, true, false, 0);
  writer->EndModule(true, false, nullptr, 0);

  // The constant 1 from 2 on, 3 from 8 on (2 at the same place is overwritten), nothing from
  // 10 on; the base kind 2 is each entry's part. h has no history: no entries at all.
  const ModuleBytes symbols = SymbolHead(0x02, code.Id(), 'g') + ModuleBytes{0x00, 0x03} + Entry(2, 22, 1) +
                              Entry(8, 22, 3) + Entry(10, 23, 0) + ModuleBytes{0x00} +
                              SymbolHead(0x02, code.Id(), 'h') + ModuleBytes{0x00, 0x00, 0x00};
  const ModuleBytes expected = Head() + ModuleBytes{0x52, 0x00} + symbols + ModuleBytes{0x3F};
  const ModuleBytes written = Written();
  ASSERT_EQ(written.size(), expected.size() + 3);
  EXPECT_EQ(ModuleBytes(written.begin(), written.end() - 3), expected);
}

TEST_F(KobinVariableSymbols, VariableDeclaredLocalHasNoLocation) {
  PaSymbol& g = Variable("g");
  tables.history.Entries({&g, 0, 0}).push_back({Constant(1), &code, 2});
  std::unique_ptr<OgKobinModule> writer = Writer();
  writer->BeginModule("m", true);
  writer->DeclareLocal(*tables.labels.FindByName("g"), {"", &g}, true);
  writer->EndModule(true, false, nullptr, 0);
  // Kind 23, part 4, value 0.
  const ModuleBytes expected =
      Head() + ModuleBytes{0x52, 0x00} + SymbolHead(23, 4, 'g') + ModuleBytes{0x00, 0x00, 0x00} + ModuleBytes{0x3F};
  const ModuleBytes written = Written();
  ASSERT_EQ(written.size(), expected.size() + 3);
  EXPECT_EQ(ModuleBytes(written.begin(), written.end() - 3), expected);
}

}  // namespace
