// Running the program of a function block: the registers, each instruction, the rows that
// become steps, and the dump that prints every instruction and row as it runs.
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/output/encoding/KbByteCursor.h"
#include "compiler_core/output/statementinfo/OgKobinStatementInfoCodes.h"
#include "compiler_core/output/statementinfo/OgKobinStatementInfoReader.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

using namespace OgKobinStatementInfoCodes;
using Step = OgStatementInfo::Step;

constexpr char kDecodeEndsEarly[] = "Statement info record ends early";

// Register arithmetic wraps like the unsigned numbers of the format rather than overflowing.
std::int64_t Wrapped(std::int64_t value, std::int64_t advance) {
  return std::int64_t(std::uint64_t(value) + std::uint64_t(advance));
}

// "0x1f"; zero as a bare 0.
std::string HexAddress(std::uint32_t value) {
  std::ostringstream text;
  if (value == 0) return "0";
  text << "0x" << std::hex << value;
  return text.str();
}

std::string Hex4(const char* prefix, std::uint64_t value) {
  std::ostringstream text;
  text << prefix << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << value;
  return text.str();
}

struct Header {
  std::uint64_t function = 0, flags = 0, overlay = 0;
  std::uint64_t startLine = 0, startColumn = 0, lineCount = 0, endColumn = 0;
};

class Program {
 public:
  Program(const OgKobinStatementInfoA1& block, const OgKobinStatementInfoReaderFromIndices& indices,
          const DiSourceLineSequence* lines, bool checkPositions, std::ostream* dump)
      : common_(*block.common),
        in_(block.data.data(), block.data.data() + block.data.size(), kDecodeEndsEarly),
        indices_(indices),
        lines_(lines),
        checkPositions_(checkPositions),
        dump_(dump),
        codeSize_(block.codeSize) {}

  OgStatementInfo Run();

 private:
  DiSourceRange Range(std::uint64_t startLine, std::uint64_t startColumn, std::uint64_t lineCount,
                      std::uint64_t endColumn) const {
    return DiSourceRange(DiSourcePosition(std::uint32_t(startLine), std::uint32_t(startColumn), lines_),
                         DiSourcePosition(std::uint32_t(startLine + lineCount), std::uint32_t(endColumn), lines_));
  }
  DiSourceRange ReadRange(KbByteCursor& in) const {
    const std::uint64_t startLine = in.ULeb128(), startColumn = in.ULeb128();
    const std::uint64_t lineCount = in.ULeb128(), endColumn = in.ULeb128();
    return Range(startLine, startColumn, lineCount, endColumn);
  }
  void Instruction(const std::string& text) const {
    if (dump_) *dump_ << "    " << text << '\n';
  }
  void Extended();
  void Special(std::uint8_t opcode);
  void EmitRow();
  void ResetAfterRow();

  const OgKobinStatementInfoCommon& common_;
  KbByteCursor in_;
  const OgKobinStatementInfoReaderFromIndices& indices_;
  const DiSourceLineSequence* lines_;
  bool checkPositions_;
  std::ostream* dump_;
  std::uint32_t codeSize_;
  std::optional<OgStatementInfo> info_;

  std::uint32_t address_ = 0;
  std::int64_t line_ = 0, startColumn_ = 0, endColumn_ = 0;
  std::uint64_t extraLines_ = 0;
  std::uint8_t kind_ = kStatement;
  std::int64_t function_ = -1, type_ = -1;
  std::int64_t stepIndex_ = 0;
  std::vector<std::int64_t> successors_{1};
  std::vector<DiSourceRange> extraRanges_;
  KbLabel gateLabel_;
  std::int32_t gateOverlay_ = -1;
};

OgStatementInfo Program::Run() {
  Header header;
  header.function = in_.ULeb128();
  header.flags = in_.ULeb128();
  header.overlay = in_.ULeb128();
  header.startLine = in_.ULeb128();
  header.startColumn = in_.ULeb128();
  header.lineCount = in_.ULeb128();
  header.endColumn = in_.ULeb128();
  PaSymbol* function = header.function == 0 ? nullptr : indices_.Symbol(std::uint32_t(header.function - 1));
  info_ = OgStatementInfo::Create(codeSize_, common_.codeFactor, function, header.flags & 1, header.flags & 2,
                                  std::int32_t(header.overlay));
  if (dump_) {
    std::ostream& out = *dump_;
    out << "code factor " << common_.codeFactor << ", total bytes " << codeSize_ << '\n';
    out << (header.function == 0 ? std::string("asm") : Hex4("fun N", header.function - 1));
    if (header.flags & 1) out << " INLINED";
    if (header.flags & 2) out << " PRIMARY";
    if (header.flags & ~std::uint64_t{3}) out << " flags " << std::hex << header.flags << std::dec;
    out << " o" << header.overlay << ' '
        << Range(header.startLine, header.startColumn, header.lineCount, header.endColumn) << '\n';
  }

  const std::uint32_t factor = common_.codeFactor;
  while (!in_.AtEnd()) {
    const std::uint8_t opcode = in_.Byte();
    if (opcode >= common_.opcodeBase) {
      Special(opcode);
      continue;
    }
    switch (opcode) {
      case kExtended:
        Extended();
        break;
      case kCopy:
        Instruction("copy");
        EmitRow();
        break;
      case kAdvancePc: {
        const std::uint64_t units = in_.ULeb128();
        Instruction("advance_pc " + std::to_string(units));
        address_ += std::uint32_t(units * factor);
        break;
      }
      case kAdvanceLine: {
        const std::int64_t advance = in_.SLeb128();
        Instruction("advance_line " + std::to_string(advance));
        line_ = Wrapped(line_, advance);
        break;
      }
      case kSetExtraLines:
        extraLines_ = in_.ULeb128();
        Instruction("set_extra_lines " + std::to_string(extraLines_));
        break;
      case kAdvanceStartColumn: {
        const std::int64_t advance = in_.SLeb128();
        Instruction("advance_start_col " + std::to_string(advance));
        startColumn_ = Wrapped(startColumn_, advance);
        break;
      }
      case kAdvanceEndColumn: {
        const std::int64_t advance = in_.SLeb128();
        Instruction("advance_end_col " + std::to_string(advance));
        endColumn_ = Wrapped(endColumn_, advance);
        break;
      }
      case kConstAddPc:
        Instruction("const_add_pc");
        address_ += common_.MaxSpecialAdvance() * factor;
        break;
      case kSetStepKind:
        kind_ = in_.Byte();
        Instruction("set_step_kind " + std::to_string(kind_));
        break;
      case kClearReachable:
        Instruction("clear_reachable");
        successors_.clear();
        break;
      case kAddReachable: {
        const std::int64_t target = Wrapped(stepIndex_, in_.SLeb128());
        Instruction("add_reachable " + (target == -1 ? std::string("exit") : std::to_string(target)));
        successors_.push_back(target);
        break;
      }
      case kSetType:
        type_ = std::int64_t(in_.ULeb128());
        Instruction(Hex4("set_type [", std::uint64_t(type_)) + "]");
        break;
      case kSetFunction:
        function_ = std::int64_t(in_.ULeb128());
        Instruction(Hex4("set_function N", std::uint64_t(function_)));
        break;
      case kDirectCall:
        function_ = std::int64_t(in_.ULeb128());
        kind_ = kDirectCallKind;
        Instruction(Hex4("direct_call N", std::uint64_t(function_)));
        break;
      default:
        // An opcode below a COMMON's larger opcode base that this format has no meaning for.
        FatalGeneralError("Unknown statement info instruction");
    }
  }
  return *info_;
}

void Program::Extended() {
  KbByteCursor operation = in_.Sub(in_.ULeb128());
  const std::uint8_t subOpcode = operation.Byte();
  if (subOpcode == kAddSourceRange) {
    const DiSourceRange range = ReadRange(operation);
    std::ostringstream text;
    text << "add_source_range " << range;
    Instruction(text.str());
    extraRanges_.push_back(range);
    return;
  }
  if (subOpcode != kSetLabelAndOverlayIndex) FatalGeneralError("Unknown statement info extended instruction");
  const std::uint8_t kind = operation.Byte();
  const std::uint64_t number = operation.ULeb128();
  const std::uint64_t offset = operation.ULeb128();
  gateLabel_ = KbLabel::FromWords(std::uint32_t(number << 4) | (kind & 0xF), std::uint32_t(offset));
  gateOverlay_ = std::int32_t(operation.ULeb128());
  std::ostringstream text;
  text << "set_label_and_overlay_index " << gateLabel_ << ", " << gateOverlay_;
  Instruction(text.str());
}

void Program::Special(std::uint8_t opcode) {
  const std::uint32_t g = std::uint32_t(opcode - common_.opcodeBase) * 256 + in_.Byte();
  const std::int64_t lineAdvance = std::int64_t(g % common_.lineRange) + common_.lineBase;
  const std::uint32_t h = g / common_.lineRange;
  const std::int64_t startAdvance = std::int64_t(h % common_.startColumnRange) + common_.startColumnBase;
  const std::int64_t endAdvance = std::int64_t(h / common_.startColumnRange % common_.endColumnRange) +
                                  common_.endColumnBase;
  const std::uint32_t pcAdvance = h / common_.startColumnRange / common_.endColumnRange * common_.codeFactor;
  line_ = Wrapped(line_, lineAdvance);
  startColumn_ = Wrapped(startColumn_, startAdvance);
  endColumn_ = Wrapped(endColumn_, endAdvance);
  address_ += pcAdvance;
  Instruction("Special(pc " + std::to_string(pcAdvance) + ", line " + std::to_string(lineAdvance) + ", scol " +
              std::to_string(startAdvance) + ", ecol " + std::to_string(endAdvance) + ")");
  EmitRow();
}

void Program::EmitRow() {
  std::int32_t stepKind = 0;
  for (std::int32_t k = 0; k < Step::KindCount; ++k)
    if (kEncodedKinds[k] != 0 && kEncodedKinds[k] == kind_) stepKind = k;
  if (stepKind == 0) FatalGeneralError("Unknown step kind");

  const DiSourceRange first = Range(std::uint64_t(line_), std::uint64_t(startColumn_), extraLines_,
                                    std::uint64_t(endColumn_));
  if (checkPositions_ && first.Start().IsAtEnd()) throw std::range_error("Step source position");
  std::vector<DiSourceRange> ranges{first};
  ranges.insert(ranges.end(), extraRanges_.begin(), extraRanges_.end());
  const void* target = nullptr;
  if (kind_ == kDirectCallKind || kind_ == kInlinedCallKind || kind_ == kVirtualCallKind)
    target = indices_.Symbol(std::uint32_t(function_));
  if (kind_ == kIndirectCallKind || kind_ == kPmfCallKind) target = indices_.Type(std::uint32_t(type_));
  const Step step = kind_ == kGateKind ? Step(gateLabel_, gateOverlay_) : Step(stepKind, ranges, target);
  const std::size_t index = info_->AddStep(address_, step);
  for (std::int64_t successor : successors_) {
    if (successor == -1)
      info_->AddExit(std::int32_t(index));
    else
      info_->AddSuccessor(std::int32_t(index), std::int32_t(successor));
  }

  if (dump_) {
    std::ostream& out = *dump_;
    out << std::setw(3) << index << " @" << HexAddress(address_) << ' ' << Step::KindText(stepKind);
    if (kind_ == kGateKind) {
      out << " to " << gateLabel_ << " o" << gateOverlay_ << '\n';
    } else {
      out << '(';
      for (std::size_t i = 0; i < ranges.size(); ++i) out << (i == 0 ? "" : ",") << ranges[i];
      out << ")\n";
    }
  }
  ResetAfterRow();
}

void Program::ResetAfterRow() {
  ++stepIndex_;
  extraLines_ = 0;
  successors_.assign(1, stepIndex_ + 1);
  kind_ = kStatement;
  extraRanges_.clear();
}

}  // namespace

OgStatementInfo OgKobinStatementInfoA1::Decode(const OgKobinStatementInfoReaderFromIndices& indices,
                                               const DiSourceLineSequence* lines, bool checkPositions) const {
  return Program(*this, indices, lines, checkPositions, nullptr).Run();
}

void OgKobinStatementInfoA1::Dump(std::ostream& out, const DiSourceLineSequence* lines) const {
  const NullFromIndices indices;
  Program(*this, indices, lines, false, &out).Run();
}
