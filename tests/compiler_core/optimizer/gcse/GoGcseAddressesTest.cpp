// Pointer-add rewriting before global CSE collects its candidates, over functions of the IR
// text form: which runs of offsets from one pointer share a base, the constant addresses of
// one type, and that nothing happens without program-wide flag 14.
#include "tests/compiler_core/optimizer/gcse/GcseFixture.h"
#include "tests/support/FrontEndSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Indexed accesses reach offsets 0 to 8; constant addresses are ranged when `constants`.
class RangedAdvanced final : public GoTargetControlAdvanced {
public:
  RangedAdvanced(GoTargetControl& control, PaSymbol* routine, int32_t goal, int32_t levelClass, bool constants)
      : GoTargetControlAdvanced(control, routine, goal, levelClass, false), constants_(constants) {}
  bool RangeConstantAddresses() override { return constants_; }

private:
  bool constants_;
};

class RangedControl final : public GoTargetControl {
public:
  explicit RangedControl(int32_t highest) : highest_(highest) {}
  GoTargetControlAdvanced* CreateAdvanced(PaSymbol* routine, int32_t goal, int32_t levelClass, bool) override {
    return new RangedAdvanced(*this, routine, goal, levelClass, true);
  }
  int32_t IndirectOffsetRange(PaType*, PaSymbol*) override { return highest_; }

private:
  int32_t highest_;
};

class GcseAddresses : public GcseFixture {
protected:
  ~GcseAddresses() override { GoMain::Instance().TargetSettings().DisableFlag(14); }
  // The function after the rewriting, with the highest offset the target accepts and flag 14.
  std::string Rewritten(const std::string& text, int32_t highest, bool flag14 = true) {
    GoMain::Instance().TargetSettings().SetTargetControl(new RangedControl(highest));
    if (flag14) GoMain::Instance().TargetSettings().EnableFlag(14);
    Use(go_goal_balanced, true);
    Build(text);
    GoGcseImpl gcse(Shared());
    gcse.CollectPass();
    bases_ = gcse.RewrittenBases().size();
    return Result();
  }
  // Loads of the ints at p + each offset, p being the pointer v60.
  static std::string Reads(const std::vector<int>& offsets) {
    std::string text = "enter\n";
    int v = 1;
    for (int offset : offsets)
      text += Store("int", v++, "(load int " + At(offset) + ")");
    return text + "leave 2\n";
  }
  static std::string At(int offset) {
    return "(addradd int* " + Load("int*", 60) + " (const int " + std::to_string(offset) + "))";
  }
  static std::string Shared2(int anchor, int rest) {
    return "(addradd int* " + At(anchor) + " (const int " + std::to_string(rest) + "))";
  }

  size_t bases_ = 0;
};

TEST_F(GcseAddresses, OffsetsBeyondTheRangeShareTheNearestBase) {
  // The STM8 aligns every type to a byte: every difference is a multiple of the alignment.
  ASSERT_EQ(Universe().TypeNamed("int")->Alignment(), 1);
  struct Row {
    const char* what;
    std::vector<int> offsets;
    std::vector<std::string> rewritten;
  };
  const Row rows[] = {
      {"a run and a new one", {2, 6, 12}, {Shared2(2, 4)}},
      {"all within reach of p", {2, 6}, {}},
      {"a first offset already out of reach", {9, 10}, {Shared2(9, 1)}},
      {"a difference equal to the highest offset", {10, 18}, {}},
      {"a smallest offset of 0", {0, 10, 14}, {}},
  };
  for (const Row& row : rows) {
    const std::string out = Rewritten(Reads(row.offsets), 8);
    EXPECT_EQ(Count(out, "(addradd int* (addradd"), row.rewritten.size()) << row.what << "\n" << out;
    for (const std::string& shape : row.rewritten) EXPECT_NE(out.find(shape), std::string::npos) << row.what << "\n" << out;
  }
}

// On a layout that aligns int at 2, a base between two ints would not be aligned for them.
TEST_F(GcseAddresses, ARunKeepsOnlyDifferencesTheAlignmentAllows) {
  type_entry* record = PaType::FrontEndTypeOf(Universe().TypeNamed("int"));
  struct Restored {
    type_entry* record;
    uint8_t alignment;
    ~Restored() { record->alignment = alignment; }
  } restored{record, record->alignment};
  record->alignment = 2;
  ASSERT_EQ(Universe().TypeNamed("int")->Alignment(), 2);
  std::string out = Rewritten(Reads({9, 10}), 8);
  EXPECT_EQ(Count(out, "(addradd int* (addradd"), 0u) << out;
  out = Rewritten(Reads({2, 6, 12}), 8);
  EXPECT_NE(out.find(Shared2(2, 4)), std::string::npos) << out;
}

TEST_F(GcseAddresses, WithoutFlag14NothingIsRewrittenOrRecorded) {
  const std::string out = Rewritten(Reads({2, 6, 12}), 8, false);
  EXPECT_EQ(Count(out, "(addradd int* (addradd"), 0u) << out;
  EXPECT_EQ(bases_, 0u);
  Rewritten(Reads({2, 6, 12}), 8);
  EXPECT_NE(bases_, 0u);
}

TEST_F(GcseAddresses, AnAddressStoredAsAValueIsNoAccessAddress) {
  const std::string text = "enter\n" + Store("int", 1, "(load int " + At(2) + ")") + Store("int*", 61, At(6)) +
                           Store("int", 2, "(load int " + At(12) + ")") + "leave 2\n";
  const std::string out = Rewritten(text, 8);
  EXPECT_EQ(Count(out, "(addradd int* (addradd"), 0u) << out;
}

TEST_F(GcseAddresses, NearConstantAddressesOfOneTypeShareAnAnchor) {
  // A constant is ranged only through a memory whose pointers have an index type.
  PaPointerType::InsertIndexType(near_memory, Universe().TypeNamed("int")->AsInteger());
  struct Cleared {
    ~Cleared() { PaPointerType::ClearIndexTypes(); }
  } cleared;
  auto read = [](int v, int address) {
    return Store("int", v, "(load int (const int* " + std::to_string(address) + "))");
  };
  const std::string out = Rewritten("enter\n" + read(1, 0x100) + read(2, 0x104) + read(3, 0x200) + read(4, 0x204) +
                                        "leave 2\n",
                                    16);
  EXPECT_NE(out.find("(addradd int* (const int* 256) (const"), std::string::npos) << out;
  EXPECT_NE(out.find("(addradd int* (const int* 512) (const"), std::string::npos) << out;
  EXPECT_EQ(Count(out, "(addradd"), 2u) << out;
}

}  // namespace
