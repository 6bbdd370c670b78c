// Code labels as value numbers: a 24-bit location of the code-label kind, whose datum is the
// label; and their assembler text, which the model writes itself.
#include "compiler_core/stm8/model/TaValueNumbers.h"

#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/output/generator/OgAsmLabel.h"

namespace {

class CodeLabelKind final : public PaLocationKind {};

const CodeLabelKind& CodeLabels() {
  static const CodeLabelKind kind;
  return kind;
}

// A jump written before its label is placed names the label first: the label gets its symbol,
// named after the graph that holds it, on that first use.
std::string LabelText(EbkLabel& label) {
  if (!label.Symbol()) label.LabelNameInOwnGraph();
  return label.Symbol()->OutputName();
}

}  // namespace

EctValueNumberRef TaLabelLocation(EbkLabel* label) {
  return EctValueNumberRef::MakeLocation(24, PaLocation::ForKind(CodeLabels(), reinterpret_cast<uintptr_t>(label), true));
}

EbkLabel* TaLocationLabel(const EctValueNumberRef& value) {
  if (value.IsEmpty() || !value.IsLocation() || value.Location().Kind() != &CodeLabels()) return nullptr;
  return reinterpret_cast<EbkLabel*>(value.Location().Data());
}

std::string TaValueText(const EctValueNumberRef& value) {
  if (EbkLabel* label = TaLocationLabel(value)) return LabelText(*label);
  if (!value.IsEmpty() && value.IsOperator(EctValueConstants::kAdd) && value.SecondOperand().IsConstant())
    if (EbkLabel* label = TaLocationLabel(value.FirstOperand()))
      return LabelText(*label) + "+" + value.SecondOperand().Text();
  return value.Text();
}
