// The text of value numbers for traces and diagnostics: infix operators with parentheses by
// precedence, constants in hexadecimal or decimal, the leaves by name. Operator nodes print
// through a list of pieces, so a deep value prints without recursion.
#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/lowlevel/ect/EctExpressionKinds.h"
#include "compiler_core/lowlevel/ect/EctNamedKinds.h"

#include <cinttypes>
#include <cstdio>

using Impl = EctValueNumberFactory::Impl;
using Ref = EctValueNumberRef;

namespace {

const Impl::ExpressionBase* ExpressionOf(const EctValueNumber* number) {
  return static_cast<const Impl*>(number)->AsExpression();
}

std::string Formatted(const char* format, uint64_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string ConstantText(uint64_t value, bool hex) {
  return hex ? Formatted("0x%" PRIx64, value) : Formatted("%" PRIu64, value);
}

EctPrintPiece Text(const char* text) { return EctPrintPiece{text, {}, nullptr, false, false}; }
EctPrintPiece Text(std::string text) { return EctPrintPiece{nullptr, std::move(text), nullptr, false, false}; }
EctPrintPiece Operand(const Ref& operand, bool hex, bool parenthesize = false) {
  return EctPrintPiece{nullptr, {}, operand.Get(), hex, parenthesize};
}

bool PrintsSecondInDecimal(int op) {
  return op == EctValueConstants::kAdd || op == EctValueConstants::kSub || op == EctValueConstants::kLSL ||
         op == EctValueConstants::kLSR || op == EctValueConstants::kASR;
}

}  // namespace

std::string& Impl::ExpressionBase::Print(std::string& text, bool hex) const {
  std::vector<EctPrintPiece> stack;
  EctPrintPieces pieces;
  auto expand = [&](const ExpressionBase* node, bool nodeHex) {
    pieces.clear();
    node->PrintPieces(pieces, nodeHex);
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
      if (!piece->parenthesize) {
        stack.push_back(std::move(*piece));
        continue;
      }
      stack.push_back(Text(")"));
      piece->parenthesize = false;
      stack.push_back(std::move(*piece));
      stack.push_back(Text("("));
    }
  };
  expand(this, hex);
  while (!stack.empty()) {
    EctPrintPiece piece = std::move(stack.back());
    stack.pop_back();
    if (!piece.operand) {
      text += piece.text ? piece.text : piece.ownText;
      continue;
    }
    if (const ExpressionBase* inner = ExpressionOf(piece.operand)) expand(inner, piece.hex);
    else piece.operand->Print(text, piece.hex);
  }
  return text;
}

void Impl::ExpressionBase::PrintPieces(EctPrintPieces& pieces, bool) const {
  const unsigned own = Precedence();
  auto parenthesized = [&](const Ref& operand) {
    return operand->Precedence() >= own || (IsParenthesizedOperator(op_) && ExpressionOf(operand.Get()));
  };
  const char* symbol = OperatorSymbol(op_);
  if (IsUnary()) {
    pieces.push_back(Text(symbol));
    pieces.push_back(Operand(firstOperand_, true, parenthesized(firstOperand_)));
    return;
  }
  pieces.push_back(Operand(firstOperand_, true, parenthesized(firstOperand_)));
  // An addition of a constant with the sign bit of the size set prints as the subtraction of
  // its negation (x + 0xFB at size 8 is x - 5), and the other way round.
  const bool additive = op_ == kAdd || op_ == kSub;
  if (additive && secondOperand_.IsConstant() && size_ > 0 && secondOperand_.GetValue64(size_, true) >> 63) {
    const uint64_t negated = 0 - secondOperand_.GetValue64(size_, true);
    pieces.push_back(Text(op_ == kAdd ? " - " : " + "));
    pieces.push_back(Text(ConstantText(negated, false)));
    return;
  }
  pieces.push_back(Text(std::string(" ") + symbol + " "));
  pieces.push_back(Operand(secondOperand_, !PrintsSecondInDecimal(op_), parenthesized(secondOperand_)));
}

void Impl::And::PrintPieces(EctPrintPieces& pieces, bool hex) const {
  const Ref& address = FirstOperand();
  const bool wholeAddress = SecondOperand().LowMaskWidth() == int(address->Size()) &&
                            (address->IsLocation() || address->IsBaseAddress()) && address->IsZeroExtendAddress();
  if (!wholeAddress) return ExpressionBase::PrintPieces(pieces, hex);
  pieces.push_back(Operand(address, hex));
}

namespace {

void PrintExtension(EctPrintPieces& pieces, const char* mark, const Impl::ExpressionBase& cast, bool hex) {
  pieces.push_back(Text(Formatted(mark, cast.FirstOperand()->Size())));
  pieces.push_back(Operand(cast.FirstOperand(), hex));
  pieces.push_back(Text(","));
  pieces.push_back(Operand(cast.SecondOperand(), hex));
  pieces.push_back(Text(Formatted(",%" PRIu64 ")", cast.Size())));
}

}  // namespace

void Impl::SCast::PrintPieces(EctPrintPieces& pieces, bool hex) const { PrintExtension(pieces, "SE([%" PRIu64 "] ", *this, hex); }

void Impl::UCast::PrintPieces(EctPrintPieces& pieces, bool hex) const { PrintExtension(pieces, "ZE([%" PRIu64 "] ", *this, hex); }

void Impl::CustomUnary::PrintPieces(EctPrintPieces& pieces, bool hex) const {
  pieces.push_back(Text(Formatted("C%" PRIu64 "(", uint64_t(Flag() - kCustomBase))));
  pieces.push_back(Operand(FirstOperand(), hex));
  pieces.push_back(Text(")"));
}

void Impl::CustomBinary::PrintPieces(EctPrintPieces& pieces, bool hex) const {
  pieces.push_back(Text(Formatted("C%" PRIu64 "(", uint64_t(Flag() - kCustomBase))));
  pieces.push_back(Operand(FirstOperand(), hex));
  pieces.push_back(Text(","));
  pieces.push_back(Operand(SecondOperand(), hex));
  pieces.push_back(Text(")"));
}

// Leaves.

std::string& Impl::ConstValue::Print(std::string& text, bool hex) const { return text += ConstantText(bits_, hex); }

std::string& Impl::LocValue::Print(std::string& text, bool) const {
  PaLabelFactory* labels = OutputGenerator();
  if (!labels) FatalGeneralError("EctValueNumber::Print(location): not built yet");
  return text += location_.Name(*labels);
}

std::string& Impl::SegValue::Print(std::string& text, bool) const {
  static const char* const kMarks[] = {"SFB(", "SFE(", "SFS("};
  return text += (infoType_ < 3 ? kMarks[infoType_] : "SF?(") + *segment_ + ")";
}

template <class K, char kMark>
std::string& EctUnknownValue<K, kMark>::Print(std::string& text, bool) const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%c:%u[%u]", kMark, unsigned(serial_), unsigned(size_));
  return text += buffer;
}

template class EctUnknownValue<Impl::Unknown, '?'>;
template class EctUnknownValue<Impl::Top, 'T'>;

std::string& Impl::StrValue::Print(std::string& text, bool) const { return text += *text_; }

std::string& Impl::BaseAddr::Print(std::string& text, bool) const { return text += *name_; }

std::string& Impl::ChainValue::Print(std::string& text, bool) const {
  text += "[";
  const char* separator = "";
  for (const EctChainValueSource* chain : chains_) {
    text += separator + Formatted("0x%" PRIxPTR, uint64_t(reinterpret_cast<uintptr_t>(chain)));
    separator = ", ";
  }
  return text += "]";
}
