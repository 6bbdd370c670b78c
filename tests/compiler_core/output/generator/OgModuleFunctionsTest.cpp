// The module's function table: its failures, function numbers, call kinds and the merge of
// argument frames at Done, frame kinds, and the element-wise maximum of frame sizes.
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/output/generator/OgModuleFunctions.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "tests/compiler_core/output/generator/PartTables.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using testing::HasSubstr;
// Marks a frame entry that has no size, which is not the same as a size of 0: the merge lets a
// real size replace it.
constexpr uint32_t kNone = OgFunctionRecord::kNoSize;

// Each test works on one fresh function table. It fills the table through the helpers, calls Done
// once and then reads the results, since the table refuses some requests before Done and others
// after it.
class OgModuleFunctionsTest : public testing::Test {
protected:
  PartTables tables;
  // A reference into tables, so tables has to be declared first: members are initialised in the
  // order of their declaration.
  OgModuleFunctionsConcrete& functions = tables.functions;
  OgNormalSegmentPart part{"CODE", 1, 1, 0, 2, 0};

  OgAsmLabelConcrete& Public(const std::string& name) { return *tables.labels.PublicLabel(name, false); }
  OgAsmLabelConcrete& Extern(const std::string& name) { return *tables.labels.CalledExternLabel(name, false); }
  // Declares the label at offset 0 of the shared part. Only the label and the flags are set; the
  // other fields of the record keep their defaults.
  void Declare(OgAsmLabelConcrete& label, uint8_t flags = 0) {
    OgFunctionRecord record;
    record.label = &label;
    record.flags = flags;
    functions.DeclareFunction(record, &part, 0);
  }
  // Records a call at the fixed offset 4 of the shared part, whoever the caller is. The second
  // field of the record stays empty.
  void Call(OgAsmLabelConcrete& caller, const DiCall* callees, const OgFrameSizes& arguments) {
    functions.AddCall(OgCallRecord{&caller, {}, callees, arguments}, &part, 4);
  }
};

TEST_F(OgModuleFunctionsTest, EachMisuseStopsWithItsText) {
  OgAsmLabelConcrete& f = Public("f");
  OgAsmLabelConcrete& unknown = Public("unknown");
  Declare(f);
  struct Case {
    const char* text;
    std::function<void()> action;
  };
  // The lambdas run only inside StopReport, so f is declared once by the line above and a second
  // time by the first case. The label called unknown exists in the label table but has no function
  // record.
  const std::vector<Case> beforeDone = {
      {"OgModuleFunctions -- Function declared twice", [&] { Declare(f); }},
      {"OgModuleFunctions -- Not done yet", [&] { functions.CheckDone(); }},
      {"OgModuleFunctions -- SetHasInlineAsm for unknown function", [&] { functions.SetHasInlineAsm(unknown); }},
  };
  for (const Case& c : beforeDone) EXPECT_THAT(StopReport(c.action), HasSubstr(InternalErrorReport(c.text))) << c.text;
  // Divides the two lists: CheckDone stops before this call, and CheckNotDone and a second Done
  // stop after it.
  functions.Done();
  const std::vector<Case> afterDone = {
      {"OgModuleFunctions -- Already done", [&] { functions.Done(); }},
      {"OgModuleFunctions -- Already done", [&] { functions.CheckNotDone(); }},
      {"OgModuleFunctions -- Enter: unknown function", [&] { functions.Enter(unknown); }},
      {"OgModuleFunctions -- LocMax: unknown function", [&] { functions.LocMax(unknown); }},
      {"OgModuleFunctions -- Fdef: unknown function", [&] { functions.Fdef(unknown); }},
      {"OgModuleFunctions -- Calls: unknown function", [&] { functions.Calls(unknown); }},
  };
  for (const Case& c : afterDone) EXPECT_THAT(StopReport(c.action), HasSubstr(InternalErrorReport(c.text))) << c.text;
  // The queries of a label without record that do not stop.
  EXPECT_FALSE(functions.IsFunction(unknown));
  // These queries answer empty or false for a label without a record, so a caller can't tell from
  // them whether the function is known; IsFunction can.
  EXPECT_TRUE(functions.Args(unknown).empty());
  EXPECT_FALSE(functions.HasKnownTargetCalls(unknown) || functions.HasUnknownTargetCalls(unknown) ||
               functions.HasInlineAsm(unknown));
}

// A record that only a call or a definition word made is a function without a number.
TEST_F(OgModuleFunctionsTest, OnlyDeclaredAndExternalFunctionsAreNumbered) {
  OgAsmLabelConcrete& second = Public("second");
  OgAsmLabelConcrete& first = Public("first");
  OgAsmLabelConcrete& caller = Public("caller");
  OgAsmLabelConcrete& worded = Public("worded");
  OgAsmLabelConcrete& reported = Extern("reported");
  OgAsmLabelConcrete& late = Extern("late");
  // Declared functions are numbered in the order of their declaration, so second gets 0 although
  // its name sorts after first.
  Declare(second, 1);
  Declare(first, 4);
  // This call names late before reported is added below, yet late ends up with the higher number,
  // 3 against 2.
  Call(caller, DiCall::NewToLabel(late.AsCallLabel(), nullptr), {});
  functions.AddCalledFunction(reported);
  // The repeated report must not use up a number; if it did, late would get 4 instead of 3.
  functions.AddCalledFunction(reported);
  functions.SetFdef(worded, 0x42);
  functions.Done();
  for (const auto& [label, number] : std::vector<std::pair<OgAsmLabelConcrete*, int32_t>>{
           {&second, 0}, {&first, 1}, {&reported, 2}, {&late, 3}})
    EXPECT_EQ(functions.FunctionNumber(*label), number) << label->Name();
  // The flags of the declared functions are combined: 1 from second and 4 from first give 5.
  EXPECT_EQ(functions.ModuleFunctionFlags(), 5);
  EXPECT_TRUE(functions.IsFunction(worded));
  EXPECT_EQ(functions.Fdef(worded), 0x42u);
  EXPECT_TRUE(functions.IsFunction(caller));
  // IsFunction is true for caller, but having a record does not mean having a number, so
  // FunctionNumber stops here.
  EXPECT_THAT(StopReport([&] { functions.FunctionNumber(caller); }),
              HasSubstr("[OgModuleFunctions]: Unknown function: caller"));
}

// Only the first callee decides the call kind; every known callee gets the argument frames.
TEST_F(OgModuleFunctionsTest, DoneMergesTheArgumentFramesOfEveryKnownCallee) {
  OgAsmLabelConcrete& caller = Public("caller");
  OgAsmLabelConcrete& target = Public("target");
  OgAsmLabelConcrete& other = Public("other");
  OgAsmLabelConcrete& direct = Public("direct");
  Declare(caller);
  Declare(target);
  Declare(other);
  // The chain starts with an unknown callee and has target as its second. The frames {kNone, 4}
  // give no size for the first entry and 4 for the second.
  Call(caller, DiCall::NewUnknown(DiCall::NewToLabel(target.AsCallLabel(), nullptr)), {kNone, 4});
  Call(other, DiCall::NewToLabel(target.AsCallLabel(), nullptr), {6});
  Call(other, DiCall::NewToLabel(direct.AsCallLabel(), nullptr), {2});
  functions.SetHasInlineAsm(other);
  functions.Done();
  EXPECT_TRUE(functions.HasUnknownTargetCalls(caller));
  // The known callee further down the chain leaves this answer false, so it must not be read as
  // "no known callee exists".
  EXPECT_FALSE(functions.HasKnownTargetCalls(caller)) << "only the first callee decides";
  EXPECT_TRUE(functions.HasKnownTargetCalls(other));
  EXPECT_FALSE(functions.HasUnknownTargetCalls(other));
  EXPECT_TRUE(functions.HasInlineAsm(other));
  EXPECT_FALSE(functions.HasInlineAsm(caller));
  // The merge goes entry by entry: the first takes 6 from other's call because caller's call has
  // no size there, and the second keeps 4 because other's call has no second entry.
  EXPECT_EQ(functions.Args(target), (OgFrameSizes{6, 4})) << "yet the second callee of caller's call gets its frames";
  EXPECT_EQ(functions.Args(direct), (OgFrameSizes{2}));
  EXPECT_EQ(functions.Calls(other).size(), 2u);
  // The calls of one caller are kept separately, and the offset is the one the Call helper passes
  // on.
  EXPECT_EQ(functions.Calls(other)[1].offset, 4u);
}

TEST_F(OgModuleFunctionsTest, APartIsOneFrameKindWhicheverWayItIsRegistered) {
  OgNormalSegmentPart stack("CSTACK", 1, 3, 0, 0, 0), overlay("OVERLAY", 1, 3, 0, 0, 0);
  EXPECT_EQ(functions.FrameKind(0), nullptr);
  const OgFrameKind& first = functions.AddStackFrameKind(stack, OgCfiFrameRef());
  // The part is already registered, so the call returns the existing kind and the request for a
  // static overlay changes nothing: whoever registers a part first decides its kind.
  const OgFrameKind& again = functions.AddStaticOverlayFrameKind(stack, OgCfiFrameRef());
  const OgFrameKind& second = functions.AddStaticOverlayFrameKind(overlay, OgCfiFrameRef());
  EXPECT_EQ(&again, &first);
  EXPECT_FALSE(first.IsStaticOverlay());
  EXPECT_EQ(first.Number(), 0);
  // The number is 1 and not 2, because the repeated registration of stack took none.
  EXPECT_EQ(second.Number(), 1);
  EXPECT_TRUE(second.IsStaticOverlay());
  EXPECT_EQ(functions.FrameKind(1), &second);
  // A number past the last kind gives null, just as number 0 does above while the table is still
  // empty.
  EXPECT_EQ(functions.FrameKind(2), nullptr);
  EXPECT_TRUE(functions.IsFrameKindSegmentPart(overlay));
  EXPECT_FALSE(functions.IsFrameKindSegmentPart(part));
}

TEST(OgFrameSizes, ElementWiseMaximum) {
  struct Case {
    OgFrameSizes destination, source, result;
  };
  // The lists may differ in length. A longer source extends the destination, kNone included, and a
  // shorter one leaves the remaining entries alone. In the last case 9 wins over 3, and 2 replaces
  // the missing size.
  for (const Case& c : std::vector<Case>{{{kNone, 4}, {6}, {6, 4}},
                                         {{}, {kNone, 8}, {kNone, 8}},
                                         {{5, 5, 5}, {7}, {7, 5, 5}},
                                         {{9, kNone}, {3, 2}, {9, 2}}}) {
    OgFrameSizes merged = c.destination;
    OgMergeFrameSizes(merged, c.source);
    EXPECT_EQ(merged, c.result) << testing::PrintToString(c.destination) << " + " << testing::PrintToString(c.source);
  }
  // The reader turns both a missing size and an index past the end into 0, so callers need not
  // check for either.
  EXPECT_EQ(OgFrameSize({kNone, 4}, 0), 0u);
  EXPECT_EQ(OgFrameSize({kNone, 4}, 1), 4u);
  EXPECT_EQ(OgFrameSize({kNone, 4}, 2), 0u);
}

}  // namespace
