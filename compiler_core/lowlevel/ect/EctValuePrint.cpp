// The text of value numbers for traces and diagnostics: infix operators with parentheses by
// precedence, constants in hexadecimal or decimal, the leaves by name. Operator nodes print
// through a list of items, so a deep value prints without recursion.
#include "compiler_core/util/FatalGeneralError.h"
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

EctPrintItem Text(const char* text) { return EctPrintItem{text, {}, nullptr, false, false}; }
EctPrintItem Text(std::string text) { return EctPrintItem{nullptr, std::move(text), nullptr, false, false}; }
EctPrintItem Operand(const Ref& operand, bool hex, bool parenthesize = false) {
  return EctPrintItem{nullptr, {}, operand.Get(), hex, parenthesize};
}

bool PrintsSecondInDecimal(int op) {
  return op == EctValueConstants::kAdd || op == EctValueConstants::kSub || op == EctValueConstants::kLSL ||
         op == EctValueConstants::kLSR || op == EctValueConstants::kASR;
}

}  // namespace

std::string& Impl::ExpressionBase::Print(std::string& text, bool hex) const {
  std::vector<EctPrintItem> stack;
  EctPrintItems items;
  auto expand = [&](const ExpressionBase* node, bool nodeHex) {
    items.clear();
    node->PrintItems(items, nodeHex);
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
      if (!item->parenthesize) {
        stack.push_back(std::move(*item));
        continue;
      }
      stack.push_back(Text(")"));
      item->parenthesize = false;
      stack.push_back(std::move(*item));
      stack.push_back(Text("("));
    }
  };
  expand(this, hex);
  while (!stack.empty()) {
    EctPrintItem item = std::move(stack.back());
    stack.pop_back();
    if (!item.operand) {
      text += item.text ? item.text : item.ownText;
      continue;
    }
    if (const ExpressionBase* inner = ExpressionOf(item.operand)) expand(inner, item.hex);
    else item.operand->Print(text, item.hex);
  }
  return text;
}

void Impl::ExpressionBase::PrintItems(EctPrintItems& items, bool) const {
  const unsigned own = Precedence();
  auto parenthesized = [&](const Ref& operand) {
    return operand->Precedence() >= own || (IsParenthesizedOperator(op_) && ExpressionOf(operand.Get()));
  };
  const char* symbol = OperatorSymbol(op_);
  if (IsUnary()) {
    items.push_back(Text(symbol));
    items.push_back(Operand(firstOperand_, true, parenthesized(firstOperand_)));
    return;
  }
  items.push_back(Operand(firstOperand_, true, parenthesized(firstOperand_)));
  // An addition of a constant with the sign bit of the size set prints as the subtraction of
  // its negation (x + 0xFB at size 8 is x - 5), and the other way round.
  const bool additive = op_ == kAdd || op_ == kSub;
  if (additive && secondOperand_.IsConstant() && size_ > 0 && secondOperand_.GetValue64(size_, true) >> 63) {
    const uint64_t negated = 0 - secondOperand_.GetValue64(size_, true);
    items.push_back(Text(op_ == kAdd ? " - " : " + "));
    items.push_back(Text(ConstantText(negated, false)));
    return;
  }
  items.push_back(Text(std::string(" ") + symbol + " "));
  items.push_back(Operand(secondOperand_, !PrintsSecondInDecimal(op_), parenthesized(secondOperand_)));
}

void Impl::And::PrintItems(EctPrintItems& items, bool hex) const {
  const Ref& address = FirstOperand();
  const bool wholeAddress = SecondOperand().LowMaskWidth() == int(address->Size()) &&
                            (address->IsLocation() || address->IsBaseAddress()) && address->IsZeroExtendAddress();
  if (!wholeAddress) return ExpressionBase::PrintItems(items, hex);
  items.push_back(Operand(address, hex));
}

namespace {

void PrintExtension(EctPrintItems& items, const char* mark, const Impl::ExpressionBase& cast, bool hex) {
  items.push_back(Text(Formatted(mark, cast.FirstOperand()->Size())));
  items.push_back(Operand(cast.FirstOperand(), hex));
  items.push_back(Text(","));
  items.push_back(Operand(cast.SecondOperand(), hex));
  items.push_back(Text(Formatted(",%" PRIu64 ")", cast.Size())));
}

}  // namespace

void Impl::SCast::PrintItems(EctPrintItems& items, bool hex) const { PrintExtension(items, "SE([%" PRIu64 "] ", *this, hex); }

void Impl::UCast::PrintItems(EctPrintItems& items, bool hex) const { PrintExtension(items, "ZE([%" PRIu64 "] ", *this, hex); }

void Impl::CustomUnary::PrintItems(EctPrintItems& items, bool hex) const {
  items.push_back(Text(Formatted("C%" PRIu64 "(", uint64_t(Flag() - kCustomBase))));
  items.push_back(Operand(FirstOperand(), hex));
  items.push_back(Text(")"));
}

void Impl::CustomBinary::PrintItems(EctPrintItems& items, bool hex) const {
  items.push_back(Text(Formatted("C%" PRIu64 "(", uint64_t(Flag() - kCustomBase))));
  items.push_back(Operand(FirstOperand(), hex));
  items.push_back(Text(","));
  items.push_back(Operand(SecondOperand(), hex));
  items.push_back(Text(")"));
}

// Leaves.

std::string& Impl::ConstValue::Print(std::string& text, bool hex) const { return text += ConstantText(bits_, hex); }

std::string& Impl::LocValue::Print(std::string& text, bool) const {
  PaLabelFactory* labels = OutputGenerator();
  if (!labels) FatalGeneralError("EctValueNumber::Print(location): no output generator connected");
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
