// The access records of statements and the plain loads of a variable, over functions of the
// IR text form: calls and pointer stores reach any memory, a variable read directly and
// through an alias is told apart, and an address handed to a call hides every load.
#include "compiler_core/optimizer/rootaccess/GoAccessSets.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

#include <gtest/gtest.h>

namespace {

using ir_text::Load;
using ir_text::Store;
const std::string kThroughPointer = "(load int* var=v9 off=0 (varaddr int** v9))";
// v5's address goes to g: pointers and calls may reach it from then on.
const std::string kExposeV5 = "expr (fcall int (funcaddr int* g) (arg int* (argend void) (varaddr int* v5)))\n";

// v1 to v8 are ints, v9 a pointer to int.
class AccessSets : public DataFlowFixture {
protected:
  AccessSets() {
    GoVarTab& table = Shared().VarTab();
    for (size_t serial = table.ByCreation().size() + 1; serial <= 9; ++serial)
      table.NewTemporary(Universe().TypeNamed(serial == 9 ? "int*" : "int"));
  }
  // The record of the last statement before the leave of the one-block function `body`.
  const GoBasicBlock& Prepare(const std::string& body) {
    Compute("enter\n" + body + "leave 2\n");
    Shared().AdoptDataFlow(flow.release());
    sets = std::make_unique<GoAccessSets>(Shared());
    return *Shared().Blocks().First();
  }
  const GoAccessRecord& RecordOf(const std::string& body) {
    const GoBasicBlock& block = Prepare(body);
    sets->ComputeBlock(block);
    last = block.PrevRoot(block.LastRoot());
    return *sets->Record(*last);
  }
  ~AccessSets() override { Shared().AdoptDataFlow(nullptr); }
  bool Has(const SmallBitSet& set, uint32_t serial) const { return set.Contains(Number(serial)); }

  std::unique_ptr<GoAccessSets> sets;
  const GoRootCvm* last = nullptr;
};

TEST_F(AccessSets, CallsAndPointerStoresReachAnyMemory) {
  const GoAccessRecord& call = RecordOf("expr (fcall int (funcaddr int* g) (argend void))\n");
  EXPECT_TRUE(call.reads.Contains(sets->AnyMemory()));
  EXPECT_TRUE(call.writes.Contains(sets->AnyMemory()));
  EXPECT_EQ(call.flags & GoAccessRecord::kOpaque, GoAccessRecord::kOpaque);

  const GoAccessRecord& store =
      RecordOf(kExposeV5 + Store(1, "(const int 0)") + "expr (store int " + kThroughPointer + " (const int 5))\n");
  EXPECT_TRUE(store.writes.Contains(sets->AnyMemory()));
  EXPECT_TRUE(Has(store.writes, 5)) << "an exposed variable the pointer may hold";
  EXPECT_FALSE(Has(store.writes, 1)) << "a temporary whose address nobody took";
  EXPECT_TRUE(Has(store.reads, 9));
  EXPECT_EQ(store.flags, 0);

  const GoAccessRecord& direct = RecordOf(Store(1, Load(2)));
  EXPECT_TRUE(Has(direct.writes, 1));
  EXPECT_TRUE(Has(direct.reads, 2));
  EXPECT_FALSE(direct.reads.Contains(sets->AnyMemory()));
  EXPECT_FALSE(direct.writes.Contains(sets->AnyMemory()));
}

TEST_F(AccessSets, AVariableReadDirectlyAndThroughAnAliasIsFlagged) {
  const std::string both = "(add int " + Load(5) + " (load int " + kThroughPointer + "))";
  EXPECT_EQ(RecordOf(kExposeV5 + Store(1, both)).flags, GoAccessRecord::kAliasedRead);
  EXPECT_EQ(RecordOf(kExposeV5 + Store(1, Load(5))).flags, 0) << "read directly only";
  const std::string other = "(add int " + Load(2) + " (load int " + kThroughPointer + "))";
  EXPECT_EQ(RecordOf(kExposeV5 + Store(1, other)).flags, 0) << "the pointer cannot reach v2";
}

TEST_F(AccessSets, TheSingleLoadOfAVariable) {
  const std::string call = "(fcall int (funcaddr int* g) (arg int* (argend void) (varaddr int* v2)))";
  struct Case {
    const char* what;
    std::string statement;
    bool found;
  };
  const Case cases[] = {
      {"one load", Store(1, "(add int " + Load(2) + " (const int 1))"), true},
      {"two loads", Store(1, "(add int " + Load(2) + " " + Load(2) + ")"), false},
      {"the address handed to a call", Store(1, "(add int " + Load(2) + " " + call + ")"), false},
      {"no load", Store(1, Load(3)), false},
  };
  for (const Case& c : cases) {
    RecordOf(c.statement);
    const GoIndExprCvm* load = GoSingleVariableLoad(*Shared().DataFlow(), *last, Var(2));
    EXPECT_EQ(load != nullptr, c.found) << c.what;
    if (load) {
      EXPECT_EQ(load->Variable(), &Var(2)) << c.what;
    }
  }
  // A load through a pointer that may hold v5's address may read it: no plain load counts.
  RecordOf(kExposeV5 + Store(1, "(add int " + Load(5) + " (load int " + kThroughPointer + "))"));
  EXPECT_EQ(GoSingleVariableLoad(*Shared().DataFlow(), *last, Var(5)), nullptr);
}

TEST_F(AccessSets, ARecordAskedForIsComputedThenAndForThatStatementOnly) {
  const GoBasicBlock& block = Prepare(Store(1, Load(2)) + Store(3, Load(4)));
  const GoRootCvm* second = block.PrevRoot(block.LastRoot());
  const GoRootCvm* first = block.PrevRoot(second);
  const GoAccessRecord* record = sets->ComputedRecord(*second);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(Has(record->writes, 3));
  EXPECT_TRUE(Has(record->reads, 4));
  EXPECT_FALSE(Has(record->reads, 2)) << "the other statement's read";
  EXPECT_EQ(sets->Record(*first), nullptr) << "never asked for";
  EXPECT_EQ(sets->ComputedRecord(*second), record);
  EXPECT_EQ(sets->ComputedRecord(*block.Roots().First()), nullptr) << "the entry accesses nothing";
  EXPECT_EQ(sets->Record(*block.Roots().First()), nullptr);
}

}  // namespace
