// Names, indices, lifetimes and comparisons of call-frame names tables.
#include <gtest/gtest.h>

#include <sstream>

#include "compiler_core/output/cfi/names/OgCfiNames.h"
#include "tests/support/ConsoleStop.h"

namespace {

// A root table with SP and X, and the stack frames over them.
struct TwoStackFrames {
  // Must come first, since the members below are built from it in declaration order. SP and X get
  // the resource indices 0 and 1, and their frames the frame indices 0 and 1.
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  OgCfiResourceRef sp = names.AddResource("SP", 16);
  OgCfiResourceRef x = names.AddResource("X", 16);
  OgCfiFrameRef spFrame = names.AddStackFrame(sp, 3);
  OgCfiFrameRef xFrame = names.AddStackFrame(x, 3);
};

TEST(OgCfiNames, FramesAreNamedByKindOnlyWhenThereIsMoreThanOne) {
  OgCfiNamesRef single = OgCfiNames::CreateRoot();
  // A lone frame is plain "CFA" whatever its kind, even for a base address frame.
  EXPECT_EQ(single.AddBaseAddressFrame(2).Name(), "CFA");

  TwoStackFrames two;
  // This frame was the only one when it was added, yet it now has the longer name: the name
  // follows the table's present content and is not fixed on creation.
  EXPECT_EQ(two.spFrame.Name(), "CFA_SP");
  EXPECT_EQ(two.xFrame.Name(), "CFA_X");
  EXPECT_EQ(two.names.AddStaticOverlayFrame("OVL").Name(), "CFA_OVL");
  const OgCfiFrameRef base = two.names.AddBaseAddressFrame(1);
  EXPECT_EQ(base.Index(), 3u);
  // A base address frame is named by its index, here 3 after two stack frames and the overlay
  // frame.
  EXPECT_EQ(base.Name(), "CBA_3");
}

TEST(OgCfiNames, AnExtensionNamesItsOwnFramesWhileTheParentKeepsItsNames) {
  OgCfiNamesRef parent = OgCfiNames::CreateRoot();
  const OgCfiResourceRef sp = parent.AddResource("SP", 16);
  const OgCfiFrameRef cfa = parent.AddStackFrame(sp, 3);

  OgCfiNamesRef extension = OgCfiNames::CreateExtension(parent);
  const OgCfiResourceRef x = extension.AddResource("X", 16);
  const OgCfiFrameRef own = extension.AddStackFrame(x, 3);
  parent.AddResource("late", 8);  // not seen through the extension's indices

  // The parent had one resource when the extension was made, so the extension's own indices start
  // at 1. "late" is also number 1, but in the parent's table.
  EXPECT_EQ(x.Index(), 1u);
  EXPECT_EQ(own.Index(), 1u);
  // One inherited and one own resource; "late" is not counted.
  EXPECT_EQ(extension.ResourceCount(), 2u);
  EXPECT_EQ(extension.Resource(0).Entry(), sp.Entry());
  EXPECT_EQ(cfa.Name(), "CFA");
  // The inherited frame is named by the parent, which has a single frame, even when reached
  // through the extension with its two.
  EXPECT_EQ(extension.Frame(0).Name(), "CFA");
  // The extension's own frame takes the inherited one into account, so it needs the longer name.
  EXPECT_EQ(own.Name(), "CFA_X");
  // The handle for an inherited resource refers to the table that holds the entry and not to the
  // one it was asked from.
  EXPECT_TRUE(extension.Resource(0).Owner().IsSame(parent));
}

TEST(OgCfiNames, DuplicateNamesCarryTheirSizeAndFrameCellsTheirPlace) {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  const OgCfiResourceRef a8 = names.AddResource("A", 8);
  const OgCfiResourceRef a16 = names.AddResource("A", 16);
  const OgCfiResourceRef lower = names.AddResource("a", 8);  // names compare case-sensitively
  const OgCfiFrameRef frame = names.AddStackFrame(names.AddResource("SP", 16), 3);
  const OgCfiResourceRef cell = names.AddFrameCell(frame, -2, 8);

  // Two resources named "A" make the size part of the name for both, including the one added
  // first.
  EXPECT_EQ(a8.Name(), "A:8");
  EXPECT_EQ(a16.Name(), "A:16");
  EXPECT_EQ(lower.Name(), "a");
  EXPECT_TRUE(cell.IsFrameCell());
  // The name is made up of the frame's name, the offset -2 and the size of 8 bits.
  EXPECT_EQ(cell.Name(), "FCC_CFA_-2_8");
}

TEST(OgCfiNames, AParentsResourceKeepsTheNameItsOwnTableGivesIt) {
  OgCfiNamesRef parent = OgCfiNames::CreateRoot();
  const OgCfiResourceRef a = parent.AddResource("A", 8);
  OgCfiNamesRef extension = OgCfiNames::CreateExtension(parent);
  const OgCfiResourceRef wide = extension.AddResource("A", 16);
  // The search for duplicates includes the parent's resources, so the new "A" needs its size in
  // the name.
  EXPECT_EQ(wide.Name(), "A:16");
  // Within the parent "A" is unique, and its name stays so even when it is reached through the
  // extension.
  EXPECT_EQ(extension.Resource(0).Name(), "A");
  EXPECT_EQ(a.Name(), "A");
}

TEST(OgCfiNames, PartsAreSeenThroughTheTableThatRecordedThem) {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  const OgCfiResourceRef pc = names.AddResource("PC", 24);
  const OgCfiResourceRef pce = names.AddResource("PCE", 8);
  const OgCfiResourceRef pch = names.AddResource("PCH", 8);
  names.AddPart(pc, pce);
  names.AddPart(pc, pch);
  ASSERT_EQ(pc.PartCount(), 2u);
  EXPECT_EQ(pc.Part(0).Entry(), pce.Entry());
  EXPECT_EQ(pc.Part(1).Entry(), pch.Entry());
  // The relation goes one way: being a part of PC gives PCE no parts.
  EXPECT_EQ(pce.PartCount(), 0u);

  OgCfiNamesRef extension = OgCfiNames::CreateExtension(names);
  // The part is recorded in the extension, while the handle pc belongs to the parent, so pc still
  // shows two parts.
  extension.AddPart(pc, extension.AddResource("PCL", 8));
  EXPECT_EQ(pc.PartCount(), 2u);
}

TEST(OgCfiNames, AParentLivesAsLongAsItsExtensions) {
  OgCfiNamesRef extension;
  OgCfiResourceRef inherited;
  {
    // The only direct handle to the parent ends with this block; from then on the extension alone
    // keeps the table alive.
    OgCfiNamesRef parent = OgCfiNames::CreateRoot();
    inherited = parent.AddResource("SP", 16);
    extension = OgCfiNames::CreateExtension(parent);
  }
  // Reads an entry stored in the parent after the parent's own handle is gone.
  EXPECT_EQ(extension.Resource(0).StoredName(), "SP");
  OgCfiNamesRef copy;
  copy = extension;
  const OgCfiNamesRef& same = copy;
  copy = same;  // assigning a handle to itself must not free the table
  EXPECT_EQ(copy.Resource(0).Name(), "SP");
}

TEST(OgCfiNames, EqualContentIsNotTheSameTable) {
  // An empty handle gives a root table and any other an extension of it, so two nested calls build
  // a root with one extension over it.
  const auto build = [](const OgCfiNamesRef& parent) {
    OgCfiNamesRef names = parent ? OgCfiNames::CreateExtension(parent) : OgCfiNames::CreateRoot();
    const OgCfiResourceRef pc = names.AddResource("PC", 24);
    names.AddPart(pc, names.AddResource("PCL", 8));
    names.AddStackFrame(pc, 3);
    return names;
  };
  const OgCfiNamesRef first = build(build(OgCfiNamesRef()));
  const OgCfiNamesRef second = build(build(OgCfiNamesRef()));
  // The parents are different tables as well, so equality has to compare the content of the whole
  // chain.
  EXPECT_TRUE(first == second);
  EXPECT_FALSE(first < second);
  EXPECT_FALSE(second < first);
  EXPECT_FALSE(first.IsSame(second));
  // SerialLess goes by the order of creation, so it can order two tables that are equal in
  // content.
  EXPECT_TRUE(first.SerialLess(second));
  EXPECT_FALSE(second.SerialLess(first));
}

TEST(OgCfiNames, TablesDifferingInOneFieldAreUnequalAndOrdered) {
  // Each table holds SP and X, one stack frame and one more resource, varied in one field.
  struct Variant {
    const char* what;
    std::uint32_t frameBase = 0;
    std::int32_t segmentType = 3;
    bool overlayFrame = false;
    const char* name = "R";
    std::uint8_t bits = 8;
    bool part = false;
  };
  // Only the fields that describe the table are used; the label in "what" does not enter it.
  const auto build = [](const Variant& v) {
    OgCfiNamesRef n = OgCfiNames::CreateRoot();
    n.AddResource("SP", 16);
    n.AddResource("X", 16);
    // One or the other is added, so every table has exactly one frame and the variants differ in
    // its kind and not in the count.
    if (v.overlayFrame)
      n.AddStaticOverlayFrame("S");
    else
      n.AddStackFrame(n.Resource(v.frameBase), v.segmentType);
    n.AddResource(v.name, v.bits);
    // Records X as a part of SP, leaving the resources themselves unchanged.
    if (v.part) n.AddPart(n.Resource(0), n.Resource(1));
    return n;
  };
  const OgCfiNamesRef reference = build({"reference"});
  const Variant variants[] = {
      {.what = "frame kind", .overlayFrame = true}, {.what = "stack frame base", .frameBase = 1},
      {.what = "segment type", .segmentType = 4},    {.what = "resource size", .bits = 16},
      {.what = "resource name", .name = "S"},        {.what = "part", .part = true},
  };
  for (const Variant& v : variants) {
    const OgCfiNamesRef other = build(v);
    EXPECT_FALSE(reference == other) << v.what;
    // Exactly one of the two must order first; otherwise a container sorted by this order could
    // take two different tables for one.
    EXPECT_NE(reference < other, other < reference) << v.what;
  }
  // Confirms that the differences above come from the varied field, since two separate builds with
  // the same values are equal.
  EXPECT_TRUE(reference == build({"same"}));
}

TEST(OgCfiNames, BaseAddressFramesAreEqualWhateverTheirSegmentType) {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  const OgCfiFrameRef code = names.AddBaseAddressFrame(1);
  const OgCfiFrameRef data = names.AddBaseAddressFrame(3);
  // The segment types 1 and 3 are not compared. The order has to agree with that, so neither frame
  // comes before the other.
  EXPECT_TRUE(code == data);
  EXPECT_FALSE(code < data || data < code);
}

}  // namespace
