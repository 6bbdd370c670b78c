// The calls of call-frame directive lines, applied through the builders.
#include "compiler_core/assembler/AcCfiDirectives.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/SymbolRecord.h"
#include "compiler_core/output/cfi/ACfiBuilderSet.h"
#include "compiler_core/output/locexpr/OgLocationNodes.h"

namespace {

using Kind = AcCfiCall::Kind;

// Turns each parsed call-frame call into a request to the names, common, data or row builder of
// the shared ACfiBuilderSet, with this object passed along as their output. The builders answer
// through the same object: they report errors, ask for segments and labels, and leave a statement
// action. That action waits in pending_ until the kLine call puts it into a list item, so kLine
// must follow the directive of its line. Later the Emit methods hand finished frame information to
// that kind of item.
int64_t CallNumber(const AcCfiCall& call, size_t index) {
  return index < call.numbers.size() ? call.numbers[index] : 0;
}

// Tested before a narrowing cast: 2147483647 passes, 2147483648 does not.
bool Is32Bit(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

const std::string& CallName(const AcCfiCall& call, size_t index) {
  // Static because the function returns a reference, which must outlive the call when the index is
  // past the last name.
  static const std::string none;
  return index < call.names.size() ? call.names[index] : none;
}

}  // namespace

ACfiBlockBuilder* AcCfiDirectives::OpenBuilder(AcCfiBlock block) {
  ACfiBuilderSet& set = ACfiBuilderSet::Instance();
  switch (block) {
    case AcCfiBlock::kCommon: return &set.common;
    case AcCfiBlock::kData: return &set.data;
    // A call outside both kinds of block gets null, which Rule refuses and kStartRow passes on to
    // StartRow.
    default: return nullptr;
  }
}

bool AcCfiDirectives::Evaluate(const ApCfiExprNode& node, OgLocationExprRef& out) {
  using NodeKind = ApCfiExprNode::Kind;
  ACfiRowBuilder& rows = ACfiBuilderSet::Instance().rows;
  // Operands are converted first, depth first and in source order, so a node is built only from
  // finished parts. The first refused name ends the whole conversion and leaves out unset. Load
  // and Unary nodes must come with one operand, Binary with two and Trinary with three, since the
  // cases below index them directly.
  std::vector<OgLocationExprRef> operands(node.operands.size());
  for (size_t i = 0; i < node.operands.size(); ++i)
    if (!Evaluate(*node.operands[i], operands[i])) return false;
  switch (node.kind) {
    case NodeKind::kConstant:
    case NodeKind::kLiteral: out = OgLocationExprRef(new OgLocationLiteral(uint64_t(node.values[0]), true)); return true;
    case NodeKind::kIdentifier: return rows.IdentifierReference(node.name, out);
    case NodeKind::kFrame: return rows.FrameReference(node.name, node.values[0], node.values[1], out);
    case NodeKind::kLoad:
      out = OgLocationExprRef(new OgLocationLoad(operands[0], uint8_t(node.values[0]), node.op));
      return true;
    case NodeKind::kUnary: out = OgLocationExprRef(new OgLocationUnaryOp(node.op, operands[0])); return true;
    case NodeKind::kBinary:
      out = OgLocationExprRef(new OgLocationBinaryOp(node.op, operands[0], operands[1]));
      return true;
    case NodeKind::kTrinary:
      out = OgLocationExprRef(new OgLocationTrinaryOp(node.op, operands[0], operands[1], operands[2]));
      return true;
  }
  return false;
}

bool AcCfiDirectives::Rule(AcCfiCall& call) {
  ACfiBuilderSet& set = ACfiBuilderSet::Instance();
  // Usage exists only on the common builder, so it is handled before call.block is looked at.
  if (call.kind == Kind::kUsage) return set.common.Usage(*this, CallName(call, 0), CallNumber(call, 0) != 0);
  ACfiBlockBuilder* builder = OpenBuilder(call.block);
  if (!builder) return false;
  const std::string& target = CallName(call, 0);
  switch (call.kind) {
    case Kind::kUndefined: return builder->Undefined(*this, target);
    case Kind::kSamevalue: return builder->Samevalue(*this, target);
    case Kind::kConcat: return builder->Concat(*this, target);
    case Kind::kCopy: return builder->Copy(*this, target, CallName(call, 1));
    case Kind::kOffset:
      // The builder takes 32 bits, and an offset such as 2147483648 would turn negative in the
      // cast, so it is refused with a message instead.
      if (!Is32Bit(CallNumber(call, 0))) {
        Error("Offset out of range");
        return false;
      }
      return builder->Offset(*this, target, CallName(call, 1), int32_t(CallNumber(call, 0)));
    case Kind::kAssign: {
      OgLocationExprRef expression;
      // Assign is reached only with an expression that is present and fully converted; otherwise
      // the rule fails here without a further message from this method.
      return call.expression && Evaluate(*call.expression, expression) && builder->Assign(*this, target, expression);
    }
    default: return false;
  }
}

// Drops the shared builders' state together with what this object remembers about it; an action
// left in pending_ would otherwise refer to a data block of the earlier run. The error count is
// kept.
void AcCfiDirectives::Reset() {
  ACfiBuilderSet::Reset();
  open = AcCfiBlock::kNone;
  pending_ = {};
  dataSegment_ = -1;
}

bool AcCfiDirectives::Apply(AcCfiCall& call) {
  ACfiBuilderSet& set = ACfiBuilderSet::Instance();
  ACfiNamesBuilder& names = set.names;
  ACfiCommonBuilder& common = set.common;
  ACfiDataBuilder& data = set.data;
  // A block directive goes to the block its thread names, for its own line only.
  auto inBlock = [&](ACfiBlockBuilder& builder, auto apply) {
    // The directive runs only if a block was selected, and the selection is undone whether or not
    // it succeeded, so the next line cannot act on this line's block.
    const bool selected = builder.SelectBlock(*this, call.thread) != nullptr;
    const bool applied = selected && apply();
    builder.DeselectBlock();
    return applied;
  };
  switch (call.kind) {
    case Kind::kStartNames: return names.BeginNames(*this, CallName(call, 0));
    case Kind::kStartExtension: return names.ExtendNames(*this, CallName(call, 0), CallName(call, 1));
    case Kind::kEndNames: return names.EndNames(*this, CallName(call, 0));
    case Kind::kStackFrame: return names.StackFrame(*this, CallName(call, 0), CallName(call, 1), int32_t(CallNumber(call, 0)));
    case Kind::kStaticOverlayFrame: return names.StaticOverlayFrame(*this, CallName(call, 0), CallName(call, 1));
    case Kind::kBaseAddress: return names.BaseAddress(*this, CallName(call, 0), int32_t(CallNumber(call, 0)));
    case Kind::kResource:
    case Kind::kVirtualResource:
      return names.Resource(*this, CallName(call, 0), call.numbers.empty() ? 0 : call.numbers[0],
                            call.kind == Kind::kVirtualResource);
    case Kind::kFrameCell:
      return names.FrameCell(*this, CallName(call, 0), CallName(call, 1), int32_t(CallNumber(call, 0)),
                             call.numbers.size() > 1 ? call.numbers[1] : 0);
    case Kind::kResourceParts:
      // The first name is passed by itself and the others as the list: a, b, c gives a with {b,
      // c}. The call must hold at least one name, or begin() + 1 would lie past the end.
      return names.ResourceParts(*this, CallName(call, 0), std::vector<std::string>(call.names.begin() + 1, call.names.end()));
    case Kind::kStartCommon: return common.BeginCommon(*this, CallName(call, 0), CallName(call, 1));
    case Kind::kStartCommonExtends: return common.ExtendCommon(*this, CallName(call, 0), CallName(call, 1), CallName(call, 2));
    case Kind::kEndCommon: return common.EndCommon(*this, CallName(call, 0));
    case Kind::kStartData: {
      const int32_t segment = CurrentSegment();
      // A negative number means that no segment is current.
      if (segment < 0) {
        Error("A data block must begin inside a segment");
        return false;
      }
      if (!data.BeginData(*this, CallName(call, 0), CallName(call, 1), segment)) return false;
      // Stored only once BeginData has accepted the block, so a refused directive leaves the
      // segment of the earlier blocks in place for kEndData.
      dataSegment_ = segment;
      return true;
    }
    case Kind::kEndData:
      // A block begun in segment 3 cannot be ended while segment 5 is current; the call fails
      // before EndData is asked. The stored segment is not cleared on success, so other blocks
      // begun there can still be ended.
      if (CurrentSegment() != dataSegment_) {
        Error(std::string("A data block must end in the ") + AcCore::Instance().SectionWord() + " it began in");
        return false;
      }
      return data.EndData(*this, CallName(call, 0));
    case Kind::kStartRow:
      return set.rows.StartRow(*this, call.thread, OpenBuilder(call.block), CallName(call, 0));
    case Kind::kEndRow: return set.rows.EndRow();
    case Kind::kUndefined: case Kind::kSamevalue: case Kind::kConcat: case Kind::kAssign: case Kind::kCopy:
    case Kind::kOffset: case Kind::kUsage:
      return Rule(call);
    case Kind::kFunction: case Kind::kNofunction:
      // Both kinds share one builder method; the flag tells them apart, and a call without a name
      // passes an empty one.
      return inBlock(data, [&] { return data.Function(*this, CallName(call, 0), call.kind == Kind::kNofunction); });
    case Kind::kPicker: return inBlock(data, [&] { return data.Picker(*this); });
    case Kind::kConditional: return inBlock(data, [&] { return data.Conditional(*this, call.names); });
    case Kind::kFunCall: return inBlock(data, [&] { return data.FunCall(*this, CallName(call, 0)); });
    case Kind::kNoCalls: return inBlock(data, [&] { return data.NoCalls(*this); });
    case Kind::kValid: return inBlock(data, [&] { return data.Valid(*this, CallNumber(call, 0) != 0); });
    case Kind::kState: return inBlock(data, [&] { return data.State(*this, CallNumber(call, 0)); });
    case Kind::kCodeAlign: return inBlock(common, [&] { return common.CodeAlign(*this, CallNumber(call, 0)); });
    case Kind::kDataAlign: return inBlock(common, [&] { return common.DataAlign(*this, CallNumber(call, 0)); });
    case Kind::kReturnAddress:
      return inBlock(common, [&] { return common.ReturnAddress(*this, CallName(call, 0), int32_t(CallNumber(call, 0))); });
    case Kind::kNoAbi: return inBlock(common, [&] { return common.NoAbi(*this); });
    case Kind::kInitialRow: return inBlock(common, [&] { return common.InitialRow(*this); });
    case Kind::kLine: {
      // The line's item carries the action its directive left, placed where the line stands.
      AcCore::Instance().AsmList().Append(new AcCfiLine(call.range, pending_));
      // Cleared so that a following line whose directive leaves no action does not repeat this
      // one.
      pending_ = {};
      return true;
    }
  }
  return true;
}

void AcCfiDirectives::EmitFunctionCfi(const OgCallFrameInfo& information, uint32_t firstOffset, void* sink,
                                      const std::string&) {
  // The sink comes back as a plain pointer and must be the AcCfiLine that receives the
  // information; the cast does not check it.
  static_cast<AcCfiLine*>(sink)->Hand({firstOffset, information, false, {}});
}

void AcCfiDirectives::EmitPickerCfi(const OgCallFrameInfo& information, uint32_t firstOffset, void* sink,
                                    const std::string&) {
  // The information belongs to the caller and is const, so the picker mark is set on a copy.
  OgCallFrameInfo picker(information);
  picker.SetPicker();
  static_cast<AcCfiLine*>(sink)->Hand({firstOffset, picker, false, {}});
}

void AcCfiDirectives::EmitConditionalCfi(const OgCallFrameInfo& information, uint32_t firstOffset, void* sink,
                                         const std::string&, const std::vector<ConditionLabel>& labels) {
  // The true flag marks the entry as conditional, and only the names of the labels go with it. The
  // entry is moved into the line once the list is complete.
  AcCfiLine::Handed handed{firstOffset, information, true, {}};
  for (const ConditionLabel& label : labels) handed.labels.push_back(label.name);
  static_cast<AcCfiLine*>(sink)->Hand(std::move(handed));
}

bool AcCfiDirectives::SegmentTypeByName(const std::string& name, int32_t& type) {
  AcSegmentHandler& segments = AcCore::Instance().SegmentHandler();
  const int32_t segment = segments.LookupName(name);
  // An unknown name leaves type untouched, so callers must look at the result first.
  if (segment < 0) return false;
  type = segments.Type(segment);
  return true;
}

bool AcCfiDirectives::LocalLabel(const std::string& name, uint32_t& offset, int32_t& segment) {
  SymbolRecord* record = nullptr;
  AcSymbolTableInterface* table = AcCore::Instance().SymbolTable();
  // The tests run from left to right, each guarding the next: no table, no entry, no record, a
  // symbol that is not a label, or a label without a value all answer false and leave both outputs
  // unset.
  if (!table || table->Lookup(name, record) == 0 || !record || record->kind != SymbolRecord::kLabel || !record->value)
    return false;
  offset = uint32_t(record->value->Value());
  // For a label, the record's data is taken as its segment number.
  segment = record->data;
  return true;
}

std::string AcCfiDirectives::CurrentSegmentName() {
  const int32_t segment = CurrentSegment();
  // Outside a segment the answer is an empty string, and the handler is not asked for the name of
  // a negative number.
  return segment < 0 ? std::string() : AcCore::Instance().SegmentHandler().Name(segment);
}

int32_t AcCfiDirectives::CurrentSegment() { return AcCore::Instance().CurrentSegment(); }
