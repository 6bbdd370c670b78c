// The register-variable allocator's choice of candidates and storage: which uses keep a
// variable in a register class, and the misuses that stop the compiler.
#include "compiler_core/codegen/frame/CgRegvarStorageAllocator.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "tests/compiler_core/codegen/TreeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every type code gets T8's byte register-variable terminal, or its word one for a last use.
class ClassInterface final : public RecordingInterface {
 public:
  int32_t RegisterClassForVariable(uint16_t, PaSymbol*, bool use, const CgVariableLocation&) override {
    return use ? T8Terminals::RV16 : T8Terminals::RV8;
  }
};

class CgRegvarStorageAllocatorTest : public TreeFixture {
 protected:
  CgRegvarStorageAllocatorTest() : allocator(new CgRegvarStorageAllocator(0, classes)) {
    table.AddAllocator(allocator);
  }
  // The variable must be handed to the allocator by hand; this helper makes only plain byte
  // variables, so a test wanting another type repeats the step itself.
  CgVariableLocation* RegisterVariable() {
    CgVariableLocation* location = Variable(byte);
    location->SetAllocator(allocator);
    return location;
  }
  // Filters the variables, gives storage to the candidates left, and answers who was refused
  // by either step.
  std::vector<int32_t> Refused(const std::vector<CgVariableLocation*>& variables) {
    // Runs after the test has made its variables, because the count passed covers only the
    // locations that exist by now.
    allocator->Initialize(table.LocationCount(), 0);
    CgLocationSet filtered(table);
    for (CgVariableLocation* v : variables) filtered.Insert(*v);
    // The set goes in holding every variable and comes back holding the rejected ones, so whatever
    // it no longer contains goes on as a candidate.
    allocator->FilterCandidates(filtered);
    CgLocationSet candidates(table);
    for (CgVariableLocation* v : variables)
      if (!filtered.Contains(*v)) candidates.Insert(*v);
    // Works the same way round: a variable that gets storage leaves the set, and one still in it
    // afterwards was refused.
    allocator->AssignStorage(candidates);
    std::vector<int32_t> refused;
    for (uint32_t number : filtered.Numbers()) refused.push_back(int32_t(number));
    for (uint32_t number : candidates.Numbers()) refused.push_back(int32_t(number));
    // The numbers come from two sets joined end to end. Sorting lets a test list the refused
    // variables in ascending order without saying which step refused them.
    std::sort(refused.begin(), refused.end());
    return refused;
  }
  void Root(CgCvm* tree) { roots.emplace_back(maker.MakeQuitExpr(byte, tree)); }

  // Declared ahead of the allocator pointer so that it is already constructed when the
  // constructor's initialiser passes it on.
  ClassInterface classes;
  CgRegvarStorageAllocator* allocator;  // owned by the table
  // Keeps the trees alive while the filter judges the uses in them. As a member of the derived
  // class it is destroyed before the base fixture's table.
  std::vector<std::unique_ptr<CgCvm>> roots;
};

TEST_F(CgRegvarStorageAllocatorTest, AVariableStaysInARegisterOnlyWhereEveryUseCanTakeIt) {
  CgVariableLocation* loaded = RegisterVariable();  // read through its address: fits
  Root(LoadOf(loaded));
  Root(LoadOf(loaded));
  CgVariableLocation* underKind67 = RegisterVariable();  // only under kind 67, twice
  // The operand is the bare address with no load around it, yet under this kind the variable still
  // qualifies.
  Root(maker.MakeOperator(67, byte, AddressOf(underKind67), nullptr));
  Root(maker.MakeOperator(67, byte, AddressOf(underKind67), nullptr));
  CgVariableLocation* asValue = RegisterVariable();  // its address used as a value
  // The same bare address under kind 14 is enough to refuse the variable.
  Root(maker.MakeOperator(14, byte, AddressOf(asValue), Const(1)));
  CgVariableLocation* unused = RegisterVariable();
  CgVariableLocation* bound = RegisterVariable();  // its address escapes
  bound->SetFlag();
  // The use itself is the load that the first variable passes with, so only the flag can account
  // for the refusal.
  Root(LoadOf(bound));
  CgVariableLocation* volatileOne = maker.MakeLocation(byte->AddVolatile(), true, nullptr, 0, false, 0,
                                                       nullptr);
  volatileOne->SetAllocator(allocator);
  Root(LoadOf(volatileOne));

  // Six variables go in and four come back; the first two are absent because they passed both
  // steps.
  EXPECT_EQ(Refused({loaded, underKind67, asValue, unused, bound, volatileOne}),
            (std::vector<int32_t>{asValue->Number(), unused->Number(), bound->Number(), volatileOne->Number()}));
}

TEST_F(CgRegvarStorageAllocatorTest, AVariableGetsAVertexOfTheRegisterClassOfItsTerminal) {
  CgVariableLocation* loaded = RegisterVariable();
  Root(LoadOf(loaded));
  // Also does the setup: the call initialises the allocator and assigns the storage that the
  // preparation below builds on.
  ASSERT_TRUE(Refused({loaded}).empty());
  CgFunctionInfo function{CgFunctionInfo::Fields{}};
  setup_regal_C01(&classes, nullptr, 2, 0);
  release_regal_memory_C01();
  init_regal_C01(32, classes, function);
  CgLocationSet set(table, *loaded);
  allocator->PrepareAllocation(set, SmallBitSet(), 0);
  const auto* vertex = static_cast<const C01::reg_node*>(loaded->AllocatorNode());
  ASSERT_NE(vertex, nullptr);
  EXPECT_EQ(vertex->cls, 0);  // RV8's class: T8's bytes
  // Starts at a value that is no class, so the 0 expected below shows that the call really wrote
  // its result.
  int32_t cls = -1;
  allocator->GetRegisterClass(*loaded, cls);
  EXPECT_EQ(cls, 0);
  get_next_reg_C01();
  release_regal_memory_C01();
  shutdown_regal_C01();
}

TEST_F(CgRegvarStorageAllocatorTest, MisusesStopTheCompilerNamingTheOperation) {
  CgVariableLocation* variable = RegisterVariable();
  // Initialised but given no storage and no vertex, which is the state the class query must
  // refuse.
  allocator->Initialize(table.LocationCount(), 0);
  int32_t cls = 0;
  const std::string unallocated = Stop([&] { allocator->GetRegisterClass(*variable, cls); });
  EXPECT_NE(unallocated.find("CgRegvarStorageAllocator::GetRegisterClass"), std::string::npos) << unallocated;
  EXPECT_NE(unallocated.find("Cannot fetch register class for unallocated node"), std::string::npos);

  RecordingInterface noClasses;
  // Lives on the stack and is therefore not added to the table, which owns the allocators it is
  // given.
  CgRegvarStorageAllocator plain(0, noClasses);
  // Set before storage is assigned, since the expected message is the one for a register
  // parameter.
  variable->SetParameterFlag();
  plain.Initialize(table.LocationCount(), 1);
  CgLocationSet set(table, *variable);
  const std::string parameter = Stop([&] { plain.AssignStorage(set); });
  EXPECT_NE(parameter.find("No terminal symbol for register parameter"), std::string::npos) << parameter;
}

}  // namespace
