// The byte encoding of call frame information builder calls.
#include <gtest/gtest.h>

#include <vector>

#include "compiler_core/output/cfi/OgCallFrameInfoData.h"

namespace {

// Resources 0 to 5, with two equal X entries, and the stack frame over SP.
struct Stm8Like {
  // The table must be declared first, since the members below are initialized from it in
  // declaration order. That order also fixes the indices: A is 0, the two X entries are 1 and 2,
  // SP is 5.
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  OgCfiResourceRef a = names.AddResource("A", 8);
  OgCfiResourceRef x = names.AddResource("X", 16);
  OgCfiResourceRef xTwin = names.AddResource("X", 16);  // equal in content to x
  OgCfiResourceRef pad1 = names.AddResource("P1", 8);
  OgCfiResourceRef pad2 = names.AddResource("P2", 8);
  OgCfiResourceRef sp = names.AddResource("SP", 16);
  OgCfiFrameRef cfa = names.AddStackFrame(sp, 3);
};

std::vector<std::uint8_t> Bytes(const OgCallFrameInfoData& data) { return data.Instructions().Bytes(); }

TEST(OgCallFrameInfoData, AdvancesStoreTheDistanceFromTheLastOne) {
  Stm8Like t;
  OgCallFrameInfoData data(t.names);
  data.Advance(10);
  data.Advance(25);
  data.Advance(25);
  // Each advance is opcode 0 and a distance: 10, then 25 - 10 = 15, then 0. A repeated offset
  // still writes its entry.
  EXPECT_EQ(Bytes(data), (std::vector<std::uint8_t>{0, 10, 0, 15, 0, 0}));
  EXPECT_EQ(data.LastAdvance(), 25u);
}

TEST(OgCallFrameInfoData, OperandsAreIndicesAndOffsetsTheirBitPattern) {
  Stm8Like t;
  OgCallFrameInfoData data(t.names);
  // The offset is stored as unsigned LEB128 of its 32-bit pattern: -2 is 0xFFFFFFFE, which takes
  // the five bytes FE FF FF FF 0F.
  data.CfaOffset(t.cfa, t.sp, -2);
  // 200 does not fit into seven bits, so it takes two bytes, C8 01.
  data.SavedInFrame(t.a, t.cfa, 200);
  data.Undefined(t.a);
  data.Concat(t.x);
  data.Used(t.cfa);
  data.Notused(t.cfa);
  data.Valid();
  data.Invalid();
  EXPECT_EQ(Bytes(data), (std::vector<std::uint8_t>{9, 0, 5, 0xFE, 0xFF, 0xFF, 0xFF, 0x0F,  //
                                                     3, 0, 0, 0xC8, 0x01, 4, 0, 7, 1, 10, 0, 12, 0, 1, 2}));
}

// Records which of its calls were made, to show CopyOf goes through the object's own SameValue.
class SameValueSpy : public OgCallFrameInfoData {
 public:
  using OgCallFrameInfoData::OgCallFrameInfoData;
  void SameValue(OgCfiResourceRef resource) override {
    sameValues.push_back(resource.Index());
    OgCallFrameInfoData::SameValue(resource);
  }
  std::vector<std::uint32_t> sameValues;
};

TEST(OgCallFrameInfoData, CopyingAResourceToAnEqualOneIsSameValue) {
  Stm8Like t;
  SameValueSpy data(t.names);
  data.CopyOf(t.a, t.a);
  // The two X entries have different indices, 1 and 2, but equal content, so this counts as the
  // same value. The index stored is that of the resource set, 1.
  data.CopyOf(t.x, t.xTwin);
  // A and X differ in content, so a real copy is written: opcode 6 with both indices.
  data.CopyOf(t.a, t.x);
  EXPECT_EQ(Bytes(data), (std::vector<std::uint8_t>{5, 0, 5, 1, 6, 0, 1}));
  EXPECT_EQ(data.sameValues, (std::vector<std::uint32_t>{0, 1}));
}

TEST(OgCallFrameInfoData, StateDepthFollowsRememberAndRestoreAndCopiesAreIndependent) {
  Stm8Like t;
  OgCallFrameInfoData data(t.names);
  data.RememberState();
  data.RememberState();
  data.RestoreState();
  OgCallFrameInfoData copy(data);
  // Only the copy gets this extra byte; the original must still end with 14.
  copy.Valid();
  EXPECT_EQ(Bytes(data), (std::vector<std::uint8_t>{13, 13, 14}));
  EXPECT_EQ(Bytes(copy), (std::vector<std::uint8_t>{13, 13, 14, 1}));
  // Two remembers and one restore leave a depth of 2 - 1 = 1.
  EXPECT_EQ(data.StateDepth(), 1);
  // Built without a names table; the assignment must bring the table along with the bytes.
  OgCallFrameInfoData assigned;
  assigned = copy;
  EXPECT_EQ(Bytes(assigned).size(), 4u);
  EXPECT_TRUE(assigned.Names().IsSame(t.names));
}

}  // namespace
