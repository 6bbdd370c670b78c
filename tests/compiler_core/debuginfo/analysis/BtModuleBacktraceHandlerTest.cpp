// The module's call-frame analysis through the module steps: each written function's block gets
// its call-frame record and stack usage, code two functions share gets one merged record,
// graphs that get none, the unbounded usage of a frame whose size is unknown, and a forced
// invalid thread.
#include "compiler_core/debuginfo/analysis/BtModuleBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/output/cfi/OgCfiRowData.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "tests/compiler_core/debuginfo/BtCellFixture.h"
#include "tests/compiler_core/lowlevel/ModuleFixture.h"

#include <cstdlib>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A module without the optimising module passes whose functions are entered with CFA = SP + 2;
// "push" and "pop" are one-byte frame changes of one-byte NOPs.
class BtModuleBacktraceHandlerTest : public ModuleFixture {
protected:
  explicit BtModuleBacktraceHandlerTest(bool allowInvalid = false) : ModuleFixture(0x1000) {
    convention.CfaOffset(cells.cfa, cells.sp, 2);
    convention.Undefined(cells.a);
    convention.Value(cells.x, cells.X);
    auto made = std::make_unique<BtModuleBacktraceHandler>(
        *handler, cells.pool, [this](const EbkGraph& graph) { return graph.Name() == "bare" ? nullptr : &convention; },
        BtModuleBacktraceHandler::Settings{allowInvalid});
    backtrace = made.get();
    handler->InstallBacktrace(std::move(made));
  }

  EbkCodeNode* Code(EbkGraph& graph, int32_t frameChange, DiCall* calls = nullptr) {
    EbkCodeNode* node = Emit(graph, "NOP");
    BtTransferList list;
    list.AdjustFrameSize(cells.cfa, frameChange);
    if (calls) list.SetCalls(calls);
    graph.AttachTransfer(list, 0);
    return node;
  }
  // A graph of the kind placed after `after`, starting at a label other graphs name.
  EbkLabel* SharedGraph(EbkGraph& after, int32_t kind, const std::string& name) {
    auto* shared = new EbkGraph(after, kind, nullptr);
    shared->SetDone(true);
    handler->GraphOrder().InsertGraphAfter(shared, &after, false);
    EbkLabel* entry = Place(*shared, name)->Label();
    // Other graphs name it: the clean-up keeps it.
    entry->AddFlags(EbkLabel::kKept);
    return entry;
  }
  // The CFA's offset from SP in the block's record at a code offset.
  int32_t CfaAt(const RecordingPart& part, uint32_t offset) const {
    const OgCfiRow row = OgCfiRowData::RowAt(part.CallFrames().at(0).information, offset);
    return row.cfa.at(cells.cfa.Index()).offset;
  }

  BtCellFixture cells;
  BtConventionDescription description{cells.names, 1, nullptr, 1, -1, 0, {}};
  BtCallingConvention convention{description};
  BtModuleBacktraceHandler* backtrace = nullptr;
};

// f: push ; CALL g (a call seen with one more byte pushed) ; pop ; RET.
TEST_F(BtModuleBacktraceHandlerTest, AWrittenFunctionGetsItsRowsAndItsStackUsage) {
  EbkGraph& f = Function("f");
  Code(f, 1);
  Code(f, 1, DiCall::NewUnknown(nullptr));
  Code(f, -2);
  Emit(f, "RET");
  Done();
  handler->ModuleRun();
  const RecordingPart& part = Written(0);
  ASSERT_EQ(part.CallFrames().size(), 1u);
  EXPECT_EQ(part.CallFrames()[0].offset, 0u);
  EXPECT_EQ(part.CallFrames()[0].information.CodeSize(), 4u);
  EXPECT_EQ(part.CallFrames()[0].information.FunctionName(), "f");
  const int32_t entry = CfaAt(part, 0);
  EXPECT_EQ(entry, 2);
  EXPECT_EQ(CfaAt(part, 1), 3);
  EXPECT_EQ(CfaAt(part, 2), 4);
  EXPECT_EQ(CfaAt(part, 3), 2);
  // At the call the frame holds the return address and two pushed bytes; nothing deeper.
  EXPECT_THAT(part.StackUsage(), ElementsAre("call at 1 in f [4]"));
}

TEST_F(BtModuleBacktraceHandlerTest, OnlyAFunctionWithASymbolAndAConventionGetsRecords) {
  EbkGraph& f = Function("f");
  Code(f, 1);
  Code(f, -1);
  Emit(f, "RET");
  EbkGraph& bare = Function("bare");
  Emit(bare, "RET");
  EbkGraph& nameless = Function("nameless");
  nameless.EntryLabel()->SetSymbol(nullptr);
  Emit(nameless, "RET");
  Done();
  handler->ModuleRun();
  EXPECT_EQ(Written(0).CallFrames().size(), 1u);
  EXPECT_THAT(Written(0).StackUsage(), ElementsAre("f [3]")) << "no call: the function's maximum";
  EXPECT_THAT(Written(1).CallFrames(), IsEmpty()) << "no convention";
  EXPECT_EQ(Written(2).CallFrames().size(), 1u);
  EXPECT_THAT(Written(2).StackUsage(), IsEmpty()) << "no function to report the usage of";
}

// A frame that loses its known size (a variable-length array) before a call.
TEST_F(BtModuleBacktraceHandlerTest, ACallWithAFrameOfUnknownSizeUsesAnUnboundedStack) {
  EbkGraph& f = Function("f");
  Emit(f, "NOP");
  BtTransferList list;
  list.SetFrameValid(cells.cfa, false);
  f.AttachTransfer(list, 0);
  Code(f, 0, DiCall::NewUnknown(nullptr));
  Emit(f, "RET");
  Done();
  handler->ModuleRun();
  const std::string unbounded = std::to_string(MaxStackUsageBuilder::kUnknown);
  EXPECT_THAT(Written(0).StackUsage(), ElementsAre("call at 1 in f [" + unbounded + "]"));
}

// f: push ; JP shared   g: push ; JP shared   shared: pop ; RET, the shared code in a graph of
// its own whose label names a thread of each function.
TEST_F(BtModuleBacktraceHandlerTest, TwoFunctionsThatShareCodeGiveItOneRecord) {
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  for (EbkGraph* graph : {&f, &g}) {
    Code(*graph, 1);
    Emit(*graph, "JP shared", EbkCodeNode::kLeavesGraph);
  }
  EbkLabel* entry = SharedGraph(g, BtThreadAnalyzer::kSharedTailGraph, "shared");
  EbkGraph& shared = *entry->Node()->Graph();
  Code(shared, -1);
  Emit(shared, "RET");
  Done();
  for (EbkGraph* graph : {&f, &g}) {
    backtrace->AnnotateGraph(*graph);
    entry->AddBtThread(backtrace->Threads().Make(EbkBtThread::kFunction, backtrace->ThreadOf(*graph)));
  }
  handler->ModuleRun();
  ASSERT_EQ(Written(2).CallFrames().size(), 1u) << "one record for the shared code";
  const RecordingPart& part = Written(2);
  EXPECT_EQ(part.CallFrames()[0].information.CodeSize(), 2u);
  EXPECT_EQ(CfaAt(part, 0), 3) << "both functions arrive with a byte pushed";
  EXPECT_EQ(CfaAt(part, 1), 2);
  EXPECT_TRUE(OgCfiRowData::RowAt(part.CallFrames()[0].information, 1).valid);
  EXPECT_THAT(part.StackUsage(), ElementsAre("f [3]", "g [3]")) << "each function's usage in the shared code";
  EXPECT_EQ(CfaAt(Written(0), 1), 3) << "f's own record ends at its jump";
}

// T8's cross-call answers, with the test's convention for the subroutines code calls.
class PickingCrossCall final : public T8CrossCallHandler {
public:
  explicit PickingCrossCall(BtCallingConvention& convention) : convention_(convention) {}
  BtCallingConvention* Picker(EbkGraph*) override { return &convention_; }

private:
  BtCallingConvention& convention_;
};

// f: push ; CALL sub ; pop ; RET   g: JP sub   sub: push ; pop ; RET. A subroutine that code
// calls is a routine of its own: its record starts from its own entry row whoever calls or
// jumps to it, and the call changes nothing in f's frame.
TEST_F(BtModuleBacktraceHandlerTest, ASubroutineThatCodeCallsGetsARecordOfItsOwn) {
  handler->InstallCrossCall(std::make_unique<PickingCrossCall>(convention));
  EbkGraph& f = Function("f");
  Code(f, 1);
  Emit(f, "CALL sub", EbkCodeNode::kLeavesGraph | EbkCodeNode::kCrossCall);
  Code(f, -1);
  Emit(f, "RET");
  EbkGraph& g = Function("g");
  Emit(g, "JP sub", EbkCodeNode::kLeavesGraph);
  auto* sub = new EbkGraph(g, 3, nullptr);
  sub->SetDone(true);
  handler->GraphOrder().InsertGraphAfter(sub, &g, false);
  Place(*sub, "sub")->Label()->AddFlags(EbkLabel::kKept);
  Code(*sub, 1);
  Code(*sub, -1);
  Emit(*sub, "RET");
  Done();
  backtrace->EnteredByCalls(*sub);
  handler->ModuleRun();
  ASSERT_EQ(Written(2).CallFrames().size(), 1u);
  const RecordingPart& part = Written(2);
  EXPECT_TRUE(part.CallFrames()[0].information.IsPicker()) << "described by the subroutines' convention";
  EXPECT_EQ(part.CallFrames()[0].information.FunctionName(), sub->Name());
  EXPECT_EQ(CfaAt(part, 0), 2) << "g's jump brings no frame of g's";
  EXPECT_EQ(CfaAt(part, 1), 3);
  EXPECT_EQ(CfaAt(part, 2), 2);
  // f: the push, the call, the pop and the return.
  const uint32_t afterCall = Written(0).CallFrames()[0].information.CodeSize() - 2;
  EXPECT_EQ(CfaAt(Written(0), afterCall), 3) << "f's byte is still pushed after the call";
  EXPECT_EQ(CfaAt(Written(0), afterCall + 1), 2);
  ASSERT_EQ(Written(1).CallFrames().size(), 1u);
  EXPECT_EQ(CfaAt(Written(1), 0), 2) << "g's own record: its jump";
}

// g jumps there without the push: the functions disagree on the frame, so the merged rows say
// nothing valid.
TEST_F(BtModuleBacktraceHandlerTest, SharedCodeReachedWithDifferentFramesHasInvalidRows) {
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  Code(f, 1);
  Emit(f, "JP shared", EbkCodeNode::kLeavesGraph);
  Emit(g, "JP shared", EbkCodeNode::kLeavesGraph);
  EbkLabel* entry = SharedGraph(g, BtThreadAnalyzer::kSharedTailGraph, "shared");
  Emit(*entry->Node()->Graph(), "RET");
  Done();
  for (EbkGraph* graph : {&f, &g}) {
    backtrace->AnnotateGraph(*graph);
    entry->AddBtThread(backtrace->Threads().Make(EbkBtThread::kFunction, backtrace->ThreadOf(*graph)));
  }
  handler->ModuleRun();
  ASSERT_EQ(Written(2).CallFrames().size(), 1u);
  EXPECT_FALSE(OgCfiRowData::RowAt(Written(2).CallFrames()[0].information, 0).valid);
}

// The code at a label runs for f's thread through two return points: x returns to the thread
// of c at `back`, which itself returns to f's thread at `outer`; y returns elsewhere. When the
// call returning to `back` becomes a tail jump, x returns where c's thread returns, and code
// entered for a function's thread returns out of the function.
TEST_F(BtModuleBacktraceHandlerTest, ThreadsPastATailJumpReturnWhereTheirCallerReturns) {
  EbkGraph& f = Function("f");
  const EbkBtThread* function = backtrace->Threads().Make(EbkBtThread::kFunction, nullptr);
  EbkNode* outer = f.EmitBacktraceReturnPointSync(nullptr);
  EbkNode* back = f.EmitBacktraceReturnPointSync(nullptr);
  EbkNode* elsewhere = f.EmitBacktraceReturnPointSync(nullptr);
  EbkBtThread* c = backtrace->Threads().Make(EbkBtThread::kReturnPoint, function);
  c->SetReturn(function, outer);
  EbkBtThread* x = backtrace->Threads().Make(EbkBtThread::kReturnPoint, c);
  x->SetReturn(c, back);
  EbkBtThread* y = backtrace->Threads().Make(EbkBtThread::kReturnPoint, c);
  y->SetReturn(c, elsewhere);
  EbkBtThread* z = backtrace->Threads().Make(EbkBtThread::kReturnPoint, function);
  z->SetReturn(function, outer);
  EbkLabelNode* label = Place(f, "l");
  for (const EbkBtThread* thread : {x, y, z}) label->Label()->AddBtThread(thread);
  backtrace->PassReturnPoint(*label, *back);
  EXPECT_EQ(x->ReturnThread(), function);
  EXPECT_EQ(x->ReturnPointNode(), outer);
  EXPECT_EQ(y->ReturnPointNode(), elsewhere);
  backtrace->PassReturnPoint(*label, *outer);
  EXPECT_EQ(x->ReturnThread(), nullptr) << "f's thread returns out of f";
  EXPECT_EQ(x->ReturnPointNode(), nullptr);
  EXPECT_EQ(z->ReturnThread(), nullptr);

  EbkBtThreadRegistry elsewhereMade;
  EbkBtThread* foreign = elsewhereMade.Make(EbkBtThread::kReturnPoint, nullptr);
  foreign->SetReturn(function, back);
  Place(f, "m")->Label()->AddBtThread(foreign);
  EXPECT_THAT(StopReport([&] { backtrace->PassReturnPoint(*f.LastObjectNode()->AsLabelNode(), *back); }),
              HasSubstr("a thread of another module"));
}

TEST_F(BtModuleBacktraceHandlerTest, GraphsOfOtherKinds) {
  EbkGraph& f = Function("f");
  Emit(f, "RET");
  Done();
  EbkGraph noRecords(f, 5, nullptr);
  RecordingPart block("p", "");
  backtrace->HandleGraph(noRecords, block);
  EXPECT_THAT(block.CallFrames(), IsEmpty());
  EbkGraph unknown(f, 6, nullptr);
  EXPECT_THAT(StopReport([&] { backtrace->HandleGraph(unknown, block); }), HasSubstr("Unknown graph type"));
  EbkGraph noThreads(f, 2, nullptr);
  Emit(noThreads, "NOP");
  backtrace->HandleGraph(noThreads, block);
  EXPECT_THAT(block.CallFrames(), IsEmpty()) << "shared code no thread reaches";
}

// shared, a graph of code split off f, entered at one label by three threads: f's jump brings
// a thread returning through a point in f (a byte pushed), g's jump a thread of g's function,
// and the code is also outlined code of its own. Each thread entered through return points
// gets a record named by their labels; function threads share one record, outline threads
// another, a picker. A graph of outlined code gets the picker of its own thread.
TEST_F(BtModuleBacktraceHandlerTest, SharedCodeGetsARecordForEachKindOfThread) {
  handler->InstallCrossCall(std::make_unique<PickingCrossCall>(convention));
  EbkGraph& f = Function("f");
  Code(f, 1);
  Emit(f, "JP shared", EbkCodeNode::kLeavesGraph);
  EbkBacktraceReturnPointSyncNode* point = f.EmitBacktraceReturnPointSync(nullptr);
  OgAsmLabelConcrete* const returnSymbol = f.EntryLabel()->Symbol();
  point->SetReturnSymbol(returnSymbol, false);
  EbkGraph& g = Function("g");
  Emit(g, "JP shared", EbkCodeNode::kLeavesGraph);
  EbkLabel* entry = SharedGraph(g, BtThreadAnalyzer::kSharedTailGraph, "shared");
  EbkGraph& shared = *entry->Node()->Graph();
  Emit(shared, "NOP");
  Emit(shared, "RET");
  EbkLabel* pieceEntry = SharedGraph(shared, EbkBtThread::kOutline, "piece");
  EbkGraph& piece = *pieceEntry->Node()->Graph();
  Code(piece, 1);
  Code(piece, -1);
  Emit(piece, "RET");
  Done();
  for (EbkGraph* graph : {&f, &g}) backtrace->AnnotateGraph(*graph);
  EbkBtThread* returning = backtrace->Threads().Make(EbkBtThread::kReturnPoint, backtrace->ThreadOf(f));
  returning->SetReturn(backtrace->ThreadOf(f), point);
  entry->AddBtThread(returning);
  entry->AddBtThread(backtrace->Threads().Make(EbkBtThread::kFunction, backtrace->ThreadOf(g)));
  entry->AddBtThread(backtrace->Threads().Make(EbkBtThread::kOutline, nullptr));
  pieceEntry->AddBtThread(backtrace->Threads().Make(EbkBtThread::kOutline, nullptr));
  handler->ModuleRun();
  const RecordingPart& part = Written(2);
  ASSERT_EQ(part.CallFrames().size(), 3u);
  EXPECT_THAT(part.CallFrames()[0].names, ElementsAre(returnSymbol));
  EXPECT_EQ(CfaAt(part, 0), 3) << "f's byte is pushed";
  const auto cfaOf = [&](size_t record) {
    return OgCfiRowData::RowAt(part.CallFrames()[record].information, 0).cfa.at(cells.cfa.Index()).offset;
  };
  EXPECT_THAT(part.CallFrames()[1].names, IsEmpty());
  EXPECT_FALSE(part.CallFrames()[1].information.IsPicker());
  EXPECT_EQ(cfaOf(1), 2) << "g's frame";
  EXPECT_TRUE(part.CallFrames()[2].information.IsPicker());
  EXPECT_EQ(cfaOf(2), 2);
  EXPECT_THAT(part.StackUsage(), ElementsAre("f [3]", "g [2]")) << "the outline thread counts for no function";
  ASSERT_EQ(Written(3).CallFrames().size(), 1u);
  EXPECT_TRUE(Written(3).CallFrames()[0].information.IsPicker());
  EXPECT_EQ(CfaAt(Written(3), 1), 3);
  EXPECT_THAT(Written(3).StackUsage(), IsEmpty());
}

// Shared code that a subroutine jumps into goes on under an outline thread of the
// subroutine's: it is merged with the subroutine's own kind.
TEST_F(BtModuleBacktraceHandlerTest, CodeASubroutineSharesRunsUnderItsOutlineThread) {
  EbkGraph& f = Function("f");
  Emit(f, "RET");
  auto* sub = new EbkGraph(f, 3, nullptr);
  sub->SetDone(true);
  handler->GraphOrder().InsertGraphAfter(sub, &f, false);
  EbkLabel* subEntry = Place(*sub, "sub")->Label();
  Emit(*sub, "RET");
  Done();
  backtrace->EnteredByCalls(*sub);
  backtrace->EnteredByCalls(*sub);
  ASSERT_EQ(subEntry->BtThreads().size(), 1u) << "one thread however often it is told";
  EbkLabel tail(0);
  backtrace->ShareCode(tail, *sub);
  ASSERT_EQ(tail.BtThreads().size(), 1u);
  EXPECT_EQ(tail.BtThreads()[0]->GetKind(), EbkBtThread::kOutline);
  EXPECT_EQ(tail.BtThreads()[0]->Parent(), subEntry->BtThreads()[0]);
  EbkGraph bare(f, 3, nullptr);
  EXPECT_THAT(StopReport([&] { backtrace->EnteredByCalls(bare); }), HasSubstr("a subroutine without an entry label"));
}

class WithInvalidThreadsAllowed : public BtModuleBacktraceHandlerTest {
protected:
  WithInvalidThreadsAllowed() : BtModuleBacktraceHandlerTest(true) {}
};

TEST_F(WithInvalidThreadsAllowed, AnInvalidThreadIsNamedOnStandardErrorOnly) {
  EbkGraph& f = Function("f");
  Emit(f, "RET");
  Done();
  backtrace->AnnotateGraph(f);
  const_cast<EbkBtThread*>(backtrace->ThreadOf(f))->MarkInvalid();
  setenv("BT_TRAP_INVALID", "1", 1);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  handler->ModuleRun();
  const std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
  unsetenv("BT_TRAP_INVALID");
  EXPECT_THAT(out, IsEmpty());
  EXPECT_THAT(err, HasSubstr("Found an invalid thread"));
  ASSERT_EQ(Written(0).CallFrames().size(), 1u);
  EXPECT_FALSE(OgCfiRowData::RowAt(Written(0).CallFrames()[0].information, 0).valid);
}

}  // namespace
