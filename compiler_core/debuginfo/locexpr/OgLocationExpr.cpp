// Printing of location expressions.
#include "compiler_core/debuginfo/locexpr/OgLocationExpr.h"

void OgLocationExpr::Print(std::ostream& stream) const {
  Printer printer(stream, false);
  // The count is bookkeeping, not state of the expression: holding it keeps a shared
  // expression alive while its nodes print.
  printer.Print(GeRcPtr<OgLocationExpr>(const_cast<OgLocationExpr*>(this)), 0);
}

void OgLocationExpr::Printer::Print(const GeRcPtr<OgLocationExpr>& node, int outerPrecedence) {
  if (numberNodes_) {
    const auto [entry, added] = numbers_.try_emplace(node.Get(), static_cast<int>(numbers_.size()));
    stream_ << entry->second << "#";
    outerPrecedence = kNumberedPrecedence;
  }
  node->PrintNode(*this, outerPrecedence);
}
