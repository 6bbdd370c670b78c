// The variable-location history: the order of its keys and how the segment parts' entries
// join a variable's list.
#include "compiler_core/output/generator/OgVariableLocationHistory.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/output/generator/PartTables.h"

#include <gtest/gtest.h>

namespace {

// A symbol with the adapter's creation number and nothing behind it; a global one stands for
// a variable of static storage.
class Variable final : public PaSymbolTQF {
public:
  explicit Variable(bool global = false) : global_(global) {}
  uint8_t EntryKind() const override { return 0; }
  source_corresp* Entry() const override { return nullptr; }
  void Rebind(void*) override {}
  PaType* Type() const override { return nullptr; }
  bool IsGlobal() const override { return global_; }

private:
  bool global_;
};

OgVariableLocation Constant(uint64_t value) {
  static const SsIntegralType word(16, false);
  return OgVariableLocation(SsValue::FromU64(word, value));
}

// A statement that creates the variable: from there on the variable's one location holds.
class Declaration final : public DiSimpleStatement {
public:
  explicit Declaration(PaSymbol& variable) : DiSimpleStatement(di_expression, DiSourceRange()) {
    SetCreatedSymbol(&variable);
  }
};

TEST(OgVariableLocationHistory, KeysOrderByTheVariablesCreationThenTheSecondAndFirstWords) {
  Variable first, second;
  OgVariableLocationHistory history;
  const OgVariableLocation none;
  for (const OgVariableLocationHistory::Key& key : std::vector<OgVariableLocationHistory::Key>{
           {&second, 0, 0}, {&first, 2, 1}, {&first, 1, 2}, {&first, 0, 1}, {&first, 5, 0}})
    history.AddLocation(key, none, nullptr, 0);
  std::vector<std::tuple<const PaSymbol*, uint32_t, uint32_t>> order;
  for (const auto& [key, entries] : history.All()) order.emplace_back(key.variable, key.second, key.first);
  EXPECT_EQ(order, (std::vector<std::tuple<const PaSymbol*, uint32_t, uint32_t>>{
                       {&first, 0, 5}, {&first, 1, 0}, {&first, 1, 2}, {&first, 2, 1}, {&second, 0, 0}}));
}

TEST(OgVariableLocationHistory, AnEqualLocationAfterTheLastAddsNothing) {
  Variable variable;
  OgVariableLocationHistory history;
  const OgVariableLocationHistory::Key key{&variable, 0, 0};
  const OgVariableLocation seven = Constant(7);
  history.AddLocation(key, seven, nullptr, 0);
  history.AddLocation(key, seven, nullptr, 4);
  history.AddLocation(key, OgVariableLocation(), nullptr, 6);
  history.AddLocation(key, seven, nullptr, 8);
  std::vector<uint32_t> offsets;
  for (const auto& entry : history.Entries(key)) offsets.push_back(entry.offset);
  EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 6, 8}));
}

// The part hands each entry over with the offset of its line and the key of its instance.
TEST(OgVariableLocationHistory, AStatementOnlyMovesAVariablesSingleLocation) {
  Variable local, global(true), twice;
  PartTables tables;
  OgNormalSegmentPart part("CODE", 1, 1, 0, 2, 0);
  const OgVariableLocation nowhere;
  const OgVariableLocation one = Constant(1);
  part.SetVariableLocation(local, 3, nowhere, 0x80000002);
  part.SetVariableLocation(global, 3, nowhere, 2);
  part.SetVariableLocation(twice, 0, nowhere, 0);
  part.AddText("NOP", 2);
  part.SetVariableLocation(twice, 0, one, 0);
  part.AddText("NOP", 2);
  Declaration declareLocal(local), declareGlobal(global), declareTwice(twice);
  part.AddStatement(declareLocal, 2);
  part.AddStatement(declareTwice, 0);
  // A statement of instance 0 does not reach the local's list of instance 3.
  part.AddStatement(declareGlobal, 9);
  part.AddText("NOP", 1);
  tables.Emit(part);

  const auto& moved = tables.history.Entries({&global, 0, 0});
  ASSERT_EQ(moved.size(), 1u) << "static storage: one key for every instance";
  EXPECT_EQ(moved[0].offset, 4u);
  EXPECT_EQ(moved[0].part, &part);
  const auto& local3 = tables.history.Entries({&local, 2, 3});
  ASSERT_EQ(local3.size(), 1u) << "the overlay word loses its top bit";
  EXPECT_EQ(local3[0].offset, 0u);
  const auto& kept = tables.history.Entries({&twice, 0, 0});
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].offset, 0u) << "a list of two entries stays where it is";
  EXPECT_EQ(kept[1].offset, 2u);
}

}  // namespace
