// Calling conventions: the frame declarations and entry rules told again in order, and the
// common part of call frame information they make.
#include "compiler_core/debuginfo/BtCallingConvention.h"
#include "compiler_core/debuginfo/BtRowExporter.h"
#include "tests/compiler_core/debuginfo/BtCellFixture.h"
#include "tests/compiler_core/debuginfo/BtRowRecorders.h"

#include <gtest/gtest.h>

namespace {

using Told = std::vector<std::string>;

// The resource and the overlay frame are added to the fixture's names table by member
// initializers. PC must come before the description, which takes its index.
struct Convention : BtCellFixture {
  OgCfiResourceRef pc = names.AddResource("PC", 16);
  OgCfiFrameRef overlay = names.AddStaticOverlayFrame("OVERLAY");
  // The fourth value is the data alignment and the fifth the index of the return address resource;
  // the common part gives both back.
  BtConventionDescription description{names, 1, nullptr, -1, static_cast<int32_t>(pc.Index()), 0, {}};
  BtCallingConvention convention{description};

  Convention() {
    convention.FrameSize(cfa, 4);
    convention.FrameNotUsed(overlay);
    // The declared base X differs from the CFA rule's SP, so the two replayed lines cannot be
    // taken for each other.
    convention.FrameBase(cfa, x);
    convention.CfaOffset(cfa, sp, -2);
    convention.Undefined(a);
    convention.Value(x, X);
    convention.Value(pc, pool.FrameCell(cfa, 0, 16));
  }
};

TEST(BtCallingConvention, ReplayTellsTheDeclarationsThenTheEntryRow) {
  Convention c;
  BtToldRules rules;
  c.convention.Replay(rules);
  const std::string cfa = c.cfa.Name();
  // SP has no entry rule and no line here: it is the base of a frame that has a CFA rule, and
  // replay leaves such a base out.
  EXPECT_EQ(rules.told, (Told{"size " + cfa + " 4", "not used " + c.overlay.Name(), "base " + cfa + " X", "cfa " + cfa + " = SP -2",
                              "A undefined", "X in X", "PC in " + cfa + "[0]:16"}));
  EXPECT_EQ(c.convention.InitialRow().CfaOf(c.overlay).kind, BtRowData::CfaRule::kNone);
}

TEST(BtCallingConvention, CommonPartCarriesTheDescriptionAndTheExportedRow) {
  Convention c;
  const OgCallFrameInfo::CommonRef& valid = c.convention.Common(true);
  ASSERT_TRUE(valid);
  EXPECT_EQ(valid->CodeAlign(), 1u);
  EXPECT_EQ(valid->DataAlign(), -1);
  EXPECT_EQ(valid->ReturnAddress(), c.pc);
  // The common part is made once for each validity and then kept, so a second request answers the
  // same object.
  EXPECT_EQ(c.convention.Common(true).Get(), valid.Get());

  // A negative stack factor states frame offsets below the base as offsets and cells above
  // the frame address as saves.
  BtWrittenCfi written;
  // The declared size and base write nothing. X in its own place becomes SameValue here, while a
  // BtRowExporter used directly writes CopyOf for such a rule.
  valid->RunInitialInstructions(written);
  EXPECT_EQ(written.written, (std::vector<std::string>{"Notused", "CfaOffset SP -2", "Undefined A", "SameValue X",
                                                       "SavedInFrame PC 0"}));

  const OgCallFrameInfo::CommonRef& invalid = c.convention.Common(false);
  EXPECT_NE(invalid.Get(), valid.Get());
  // The recorder only appends, so without clearing it the list would still hold the valid part's
  // instructions.
  written.written.clear();
  invalid->RunInitialInstructions(written);
  EXPECT_EQ(written.written.back(), "Invalid");
}

}  // namespace
