// The stand-in back end: the actions of a converted routine and how they are written.
#include "tools/standinc/StandInModule.h"

#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/output/generator/BeSourceMappedText.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgModuleDescription.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/parser/tqf_specific/initializer/PaInitializer.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <algorithm>
#include <sstream>

namespace {

// Section kinds handed to CreateSegmentPart: functions use kCode, const variables kConst, and the
// remaining variables kData.
constexpr int32_t kCode = 1, kConst = 2, kData = 3;

// Both pointers are borrowed and stay null when the module has no debug information. Run fills
// them in before BeginModule receives the description.
struct Description final : OgModuleDescription {
  const DiBlockMaps* blocks = nullptr;
  const DiDebugStuff* debug = nullptr;
  const DiBlockMaps* DebugModel() const override { return blocks; }
  const DiDebugStuff* DebugStuff() const override { return debug; }
};

// Every character of an asm statement comes from the statement.
class StatementMapper final : public BeSourceMapper {
public:
  DiSourcePosition PositionOf(const DiSourceRange& range) const override { return range.Start(); }
};

// The calls and asm statements of one expression, in evaluation order (operands first).
void CollectCalls(const GoExprCvm* expr, std::vector<StandInModule::Action>& actions) {
  // An explicit stack replaces recursion, so a deep expression cannot exhaust the call stack. Each
  // node is pushed twice: the first pop puts it back marked as visited, with Op2 and then Op1 on
  // top, so Op1 comes off first. For a call whose operands are calls f (Op1) and g (Op2), the
  // actions come out as f, g, then the outer call. Absent operands are pushed as null and skipped
  // when popped.
  std::vector<std::pair<const GoCvm*, bool>> pending{{expr, false}};
  while (!pending.empty()) {
    auto [node, visited] = pending.back();
    pending.pop_back();
    if (!node) continue;
    if (!visited) {
      pending.emplace_back(node, true);
      pending.emplace_back(node->Op2(), false);
      pending.emplace_back(node->Op1(), false);
      continue;
    }
    if (const GoAsmCvm* asmNode = node->AsAsm()) {
      actions.push_back({StandInModule::Action::kAsm, nullptr, nullptr, asmNode->Record()->text});
      continue;
    }
    const GoCallCvm* call = node->AsCall(go_any_kind);
    // A node that answers AsICall yields no action, so no CALL is written for it, though its
    // operands have already been collected.
    if (!call || node->AsICall()) continue;
    PaSymbol* callee = nullptr;
    // The callee comes from the function address in Op1 if there is one, else from the call's
    // recorded target. A null callee is valid and makes WriteFunction emit a call through X.
    if (const GoFuncAddrCvm* function = call->Op1() ? call->Op1()->AsFuncAddr() : nullptr) callee = function->Function();
    if (!callee && call->Callees()) callee = call->Callees()->TargetSymbol();
    // Drops even a target found above, so that a virtual call is written as a call to an unknown
    // function.
    if (node->AsVCall()) callee = nullptr;
    actions.push_back({StandInModule::Action::kCall, nullptr, callee, {}});
  }
}

// A variable's initial bytes in the target's byte order; address constants, floating and
// wide pieces are left as zeros.
class InitialBytes final : public PaInitializerBasicType {
public:
  // Pieces are appended in the order they are visited, so a piece whose value is not reproduced
  // must still add its full size in zeros, or the bytes after it would move to wrong offsets.
  std::vector<uint8_t> bytes;

  void Begin() override {}
  uint64_t End() override { return 0; }
  void Uninitialized(uint64_t size) override { bytes.resize(bytes.size() + size, 0); }
  void Zeros(uint64_t size) override { bytes.resize(bytes.size() + size, 0); }
  void Bytes(uint64_t size, const uint8_t* data, uint16_t) override { bytes.insert(bytes.end(), data, data + size); }
  void WideBytes(uint64_t size, const uint8_t*, uint32_t, uint16_t) override { Zeros(size); }
  void SymbolAddress(PaType* type, PaSymbol*, const SsValue&) override { Zeros(type->Size()); }
  void SymbolAddressOffset(PaType* type, PaSymbol*, const SsValue&) override { Zeros(type->Size()); }
  void Integer(PaType* type, const SsValue& value) override {
    uint8_t target[32] = {};
    value.ToTargetBytes(target);
    // Only the type's own size is copied, for example the first 2 of the 32 bytes for a 2-byte
    // integer. The minimum keeps the read inside the buffer.
    const uint64_t size = std::min<uint64_t>(type->Size(), sizeof target);
    bytes.insert(bytes.end(), target, target + size);
  }
  void Float(PaType* type, const SsValue&) override { Zeros(type->Size()); }
  void FixedPoint(PaType* type, const SsValue& value) override { Integer(type, value); }
  void IntegerAsPointer(PaType* type, const SsValue& value) override { Integer(type, value); }
};

}  // namespace

// Externals are named from the symbols' own answers; what the module defines gets the label
// table's label of its symbol, which the object writers describe in the debug information.
OgAsmLabelConcrete& StandInModule::LabelOf(const PaSymbol& symbol, bool called) {
  // For a symbol defined here `called` makes no difference; for an external one it selects the
  // lookup for call targets.
  const std::string name = symbol.LabelName("");
  if (!symbol.IsDefined())
    return *(called ? output_.CalledExternLabel(name, false) : output_.ExternLabel(name, false));
  return *output_.LabelForSymbol(symbol);
}

// Symbols that are not data symbols are dropped here; WriteVariable relies on that when it
// dereferences AsDataSymbol without a check.
void StandInModule::AddDataObject(PaSymbol* symbol, uint32_t, const std::vector<PaSymbol*>&) {
  if (symbol && symbol->AsDataSymbol()) items_.push_back({symbol, false, {}});
}

void StandInModule::AddFunction(PaSymbol* routine, std::unique_ptr<GoFunction> function, GoEnterCvm* entry,
                                const GoFunctionEntry&) {
  // Moving the pointer does not move the function itself, so `entry` can still be walked below.
  functions_.push_back(std::move(function));
  Item item{routine, true, {}};
  // The function's code begins with its function-begin statement, as generated code does.
  if (debug_) {
    for (const auto& [statement, block] : debug_->BlockMaps().statementBlocks)
      if (block->FunctionSymbol() == routine && dynamic_cast<const DiFuncBeginStatement*>(statement)) {
        item.actions.push_back({Action::kBegin, statement, nullptr, {}});
        break;
      }
  }
  // The roots form a ring that leads back to `entry`. The test therefore comes after the step;
  // testing first would end the walk before it began.
  const GoRootCvm* root = entry;
  do {
    if (const GoSyncCvm* sync = root->AsSync())
      item.actions.push_back({Action::kStatement, sync->Step(), nullptr, {}});
    else
      CollectCalls(root->Op1(), item.actions);
    root = root->Next();
  } while (root != entry);
  items_.push_back(std::move(item));
}

void StandInModule::Run() {
  auto description = std::make_shared<Description>();
  if (debug_) description->blocks = &debug_->BlockMaps();
  description->debug = debug_;
  output_.BeginModule(description);
  // Items are written in the reverse of the order they were added: a, b, c come out as c, b, a.
  for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
    if (item->function)
      WriteFunction(*item);
    else
      WriteVariable(*item->symbol);
  }
  items_.clear();
  output_.EndModule(true, true);
}

void StandInModule::WriteFunction(const Item& item) {
  OgSegmentPart& part = *output_.CreateSegmentPart(".near_func.text", 1, kCode, 2, 0);
  part.MarkExecutable(true);
  part.MarkWritable(false);
  part.SetMode(1);
  part.BeginFunction(LabelOf(*item.symbol, false), 0, {}, {}, {}, false, false, false, 0);
  // The parts keep the mapper until the module is written.
  static const StatementMapper mapper;
  // The last statement written, which links the statements into one straight chain: s1, s2, s3
  // give the edges s1-s2 and s2-s3, and s3 becomes the exit. Calls and branches add no edges.
  const DiStatement* previous = nullptr;
  DiSourcePosition position;
  for (const Action& action : item.actions) {
    switch (action.kind) {
      case Action::kStatement:
        part.AddStatement(*action.statement, 0);
        if (previous) part.AddFlowEdge(*previous, *action.statement);
        previous = action.statement;
        // A statement without a range leaves the earlier position in force, and a following asm
        // statement is then mapped to that one.
        if (action.statement->RangeCount() != 0) position = action.statement->Range(0).Start();
        part.AddText("\tNOP", wrongNopSize_ ? 2 : 1);
        // Cleared after one use, so a single NOP in the whole module gets the wrong size: the
        // first one written, which, with items written backwards, belongs to the last added
        // function that has a statement.
        wrongNopSize_ = false;
        break;
      // Recorded without a NOP and without becoming `previous`, so the flow chain starts at the
      // first ordinary statement.
      case Action::kBegin: part.AddStatement(*action.statement, 0); break;
      case Action::kCall:
        if (action.callee) {
          OgAsmLabelConcrete& callee = LabelOf(*action.callee, true);
          // The sizes must match the encodings: CALL with a 16-bit address takes 3 bytes, CALL (X)
          // takes 1.
          part.AddText("\tCALL\t" + callee.OutputName(), 3);
          part.AddCalls({}, &callee, {});
        } else {
          part.AddText("\tCALL\t(X)", 1);
          part.AddCallsToUnknown({}, {});
        }
        break;
      case Action::kAsm: part.AddInlineAssembler(BeSourceMappedText(action.text, position), &mapper); break;
    }
  }
  part.AddText("\tRET", 1);
  // A function without statements has no exit to record.
  if (previous) part.AddExit(*previous);
}

void StandInModule::WriteVariable(PaSymbol& symbol) {
  PaDataSymbol& data = *symbol.AsDataSymbol();
  const bool constant = symbol.Type() && symbol.Type()->IsConst();
  InitialBytes initial;
  if (data.HasInitializer()) data.Initializer()->TraverseBasicTypes(initial);
  // True for an empty vector too, so a variable without an initializer counts as zero and goes to
  // .near.bss unless it is const.
  const bool zero = std::all_of(initial.bytes.begin(), initial.bytes.end(), [](uint8_t b) { return b == 0; });
  const char* segment = constant ? ".near.rodata" : zero ? ".near.bss" : ".near.data";
  OgSegmentPart& part = *output_.CreateSegmentPart(segment, std::max<uint32_t>(data.Alignment(), 1),
                                                   constant ? kConst : kData, 2, 0);
  part.MarkWritable(!constant);
  part.MarkExecutable(false);
  part.SetMode(9);
  part.DefineLabel(LabelOf(symbol, false), 0);
  // A zero variable only reserves its space. A const one, even if all zero, goes on to be written
  // out as bytes in .near.rodata.
  if (zero && !constant) {
    part.AddText("\tDS8\t" + std::to_string(data.AllocatedSize()), static_cast<uint32_t>(data.AllocatedSize()));
    return;
  }
  // The initializer may cover fewer bytes than the variable occupies; the rest is filled with
  // zeros so that the bytes written equal the allocated size.
  initial.bytes.resize(data.AllocatedSize(), 0);
  // Eight bytes a line, with the last line taking what remains: 20 bytes give lines of 8, 8 and 4,
  // each recorded with its own size.
  for (size_t at = 0; at < initial.bytes.size(); at += 8) {
    std::ostringstream line;
    line << "\tDC8\t";
    const size_t end = std::min(at + 8, initial.bytes.size());
    // Without the cast to unsigned, the stream would print each byte as a character instead of a
    // number.
    for (size_t i = at; i < end; ++i) line << (i == at ? "" : ", ") << unsigned(initial.bytes[i]);
    part.AddText(line.str(), static_cast<uint32_t>(end - at));
  }
}
