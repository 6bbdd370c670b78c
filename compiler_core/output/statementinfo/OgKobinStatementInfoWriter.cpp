// Encoding statement information as COMMON and function blocks: the header of a function,
// then per step its reachability, extra ranges, kind and targets, and one special opcode
// that carries the line, column and address advances.
#include "compiler_core/output/statementinfo/OgKobinStatementInfoWriter.h"

#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/statementinfo/OgKobinStatementInfoCodes.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

using Writer = OgKobinStatementInfoWriter;
using Step = OgStatementInfo::Step;

using namespace OgKobinStatementInfoCodes;
static_assert(kOpcodeCount == Writer::kOpcodeBase);

struct Row {
  std::uint32_t address = 0;
  std::int64_t line = 0;
  std::int64_t startColumn = 0;
  std::int64_t endColumn = 0;
  std::int64_t function = -1;
  std::int64_t type = -1;
};

void AppendRecord(const ByteVector& payload, ByteVector& records) {
  OgKobinPutU8(Writer::kRecordTag, records);
  OgKobinPutULeb128(payload.Size(), records);
  records.AppendVector(payload);
}

void AppendExtended(const ByteVector& operation, ByteVector& out) {
  OgKobinPutU8(kExtended, out);
  OgKobinPutULeb128(operation.Size(), out);
  out.AppendVector(operation);
}

// A register advance beyond what a special opcode holds goes into an instruction of its own;
// answers the part left for the special opcode (0 <= part < range).
std::int64_t SplitAdvance(std::int64_t delta, std::int32_t base, std::uint32_t range, std::uint8_t opcode,
                          ByteVector& out) {
  const std::int64_t part = delta - base;
  if (part >= 0 && part < std::int64_t(range)) return part;
  const std::int64_t advance = part < 0 ? part : part - range + 1;
  OgKobinPutU8(opcode, out);
  OgKobinPutSLeb128(advance, out);
  return part < 0 ? 0 : range - 1;
}

struct SpecialParts {
  std::int64_t line;
  std::int64_t startColumn;
  std::int64_t endColumn;

  std::uint64_t Value(std::uint64_t pc) const {
    return Writer::kOpcodeBase * 256 +
           ((pc * Writer::kEndColumnRange + endColumn) * Writer::kStartColumnRange + startColumn) * Writer::kLineRange +
           line;
  }
  bool Fits(std::uint64_t pc) const { return Value(pc) < 65536; }
};

void WriteReachability(const OgStatementInfo& info, std::size_t i, ByteVector& out) {
  const auto step = std::int32_t(i);
  const std::vector<std::int32_t> successors = info.Successors(step);
  bool next = false;
  for (std::int32_t successor : successors) next = next || successor == step + 1;
  const bool keepsNext = info.GetStep(i).Kind() == Step::Assembly && i + 1 != info.StepCount();
  if (!keepsNext && !next) OgKobinPutU8(kClearReachable, out);
  for (std::int32_t successor : successors) {
    if (successor == step + 1) continue;
    OgKobinPutU8(kAddReachable, out);
    OgKobinPutSLeb128(std::int64_t(successor) - step, out);
  }
  if (info.IsExit(step)) {
    OgKobinPutU8(kAddReachable, out);
    OgKobinPutSLeb128(-1 - std::int64_t(step), out);
  }
}

}  // namespace

void OgKobinStatementInfoWriter::Write(const OgStatementInfo& info, ByteVector& records) {
  const std::uint32_t common = WriteCommon(info.CodeFactor(), records);
  ByteVector payload;
  WriteFunction(info, common, payload);
  AppendRecord(payload, records);
}

std::uint32_t OgKobinStatementInfoWriter::WriteCommon(std::uint32_t codeFactor, ByteVector& records) {
  if (auto known = commons_.find(codeFactor); known != commons_.end()) return known->second;
  const auto id = std::uint32_t(commons_.size());
  commons_.emplace(codeFactor, id);
  ByteVector payload;
  OgKobinPutU8(1, payload);
  OgKobinPutULeb128(id, payload);
  OgKobinPutU8(1, payload);  // format version
  OgKobinPutULeb128(codeFactor, payload);
  OgKobinPutSLeb128(kLineBase, payload);
  OgKobinPutULeb128(kLineRange, payload);
  OgKobinPutSLeb128(kStartColumnBase, payload);
  OgKobinPutULeb128(kStartColumnRange, payload);
  OgKobinPutSLeb128(kEndColumnBase, payload);
  OgKobinPutULeb128(kEndColumnRange, payload);
  OgKobinPutULeb128(kOpcodeBase, payload);
  for (std::uint8_t count : kOperandCounts) OgKobinPutU8(count, payload);
  AppendRecord(payload, records);
  return id;
}

void OgKobinStatementInfoWriter::WriteFunction(const OgStatementInfo& info, std::uint32_t commonId,
                                               ByteVector& out) const {
  const std::uint32_t factor = info.CodeFactor();
  OgKobinPutU8(2, out);
  OgKobinPutULeb128(commonId, out);
  OgKobinPutULeb128(info.CodeSize() / factor, out);
  OgKobinPutULeb128(info.Function() ? std::uint64_t(indices_.SymbolIndex(info.Function())) + 1 : 0, out);
  OgKobinPutULeb128((info.IsInlined() ? 1 : 0) | (info.IsPrimary() ? 2 : 0), out);
  OgKobinPutULeb128(std::uint32_t(info.OverlayIndex()), out);
  OgKobinPutSourceRange(info.SourceRange(), out);

  Row previous;
  for (std::size_t i = 0; i < info.StepCount(); ++i) {
    const Step step = info.GetStep(i);
    WriteReachability(info, i, out);
    if (const std::vector<DiSourceRange>* more = step.MoreRanges()) {
      for (const DiSourceRange& range : *more) {
        ByteVector operation{kAddSourceRange};
        OgKobinPutSourceRange(range, operation);
        AppendExtended(operation, out);
      }
    }
    const DiSourcePosition start = step.Range().Start();
    const DiSourcePosition end = step.Range().End();
    Row row = previous;
    row.address = info.Address(i);
    const std::int32_t kind = step.Kind();
    const std::uint8_t encoded = kind >= 0 && kind < Step::KindCount ? kEncodedKinds[kind] : 0;
    if (encoded == 0) FatalGeneralError("Unknown OgStatementInfo::Step (1)");
    if (encoded != kGateKind) {
      row.line = start.Line();
      row.startColumn = start.Column();
      row.endColumn = end.Column();
    }
    if (encoded == kDirectCallKind || encoded == kInlinedCallKind || encoded == kVirtualCallKind)
      row.function = indices_.SymbolIndex(step.Callee());
    if (encoded == kIndirectCallKind || encoded == kPmfCallKind) row.type = indices_.TypeIndex(step.CalleeType());
    if (encoded == kGateKind) {
      ByteVector operation{kSetLabelAndOverlayIndex};
      OgKobinPutTaggedAddress(*step.GateLabel(), operation);
      OgKobinPutULeb128(std::uint32_t(step.GateOverlay()), operation);
      AppendExtended(operation, out);
    }

    if (encoded == kDirectCallKind && row.function != previous.function) {
      OgKobinPutU8(kDirectCall, out);
      OgKobinPutULeb128(std::uint64_t(row.function), out);
    } else {
      if (encoded != kStatement) {
        OgKobinPutU8(kSetStepKind, out);
        OgKobinPutU8(encoded, out);
      }
      if (row.function != previous.function) {
        OgKobinPutU8(kSetFunction, out);
        OgKobinPutULeb128(std::uint64_t(row.function), out);
      }
      if (row.type != previous.type) {
        OgKobinPutU8(kSetType, out);
        OgKobinPutULeb128(std::uint64_t(row.type), out);
      }
    }
    // A gate moves no line, so it has no extra lines either.
    if (encoded != kGateKind && end.Line() != start.Line()) {
      OgKobinPutU8(kSetExtraLines, out);
      OgKobinPutULeb128(std::uint32_t(end.Line() - start.Line()), out);
    }

    SpecialParts parts;
    parts.line = SplitAdvance(row.line - previous.line, kLineBase, kLineRange, kAdvanceLine, out);
    parts.startColumn = SplitAdvance(row.startColumn - previous.startColumn, kStartColumnBase, kStartColumnRange,
                                     kAdvanceStartColumn, out);
    parts.endColumn = SplitAdvance(row.endColumn - previous.endColumn, kEndColumnBase, kEndColumnRange,
                                   kAdvanceEndColumn, out);
    const std::uint64_t advance = (row.address - previous.address) / factor;
    std::uint64_t carried = advance;
    if (!parts.Fits(advance)) {
      if (advance >= kMaxSpecialAdvance && parts.Fits(advance - kMaxSpecialAdvance)) {
        OgKobinPutU8(kConstAddPc, out);
        carried = advance - kMaxSpecialAdvance;
      } else {
        carried = parts.Fits(kMaxSpecialAdvance) ? kMaxSpecialAdvance : kMaxSpecialAdvance - 1;
        OgKobinPutU8(kAdvancePc, out);
        OgKobinPutULeb128(advance - carried, out);
      }
    }
    OgKobinPutU16(std::uint32_t(parts.Value(carried)), out);
    previous = row;
  }
}
