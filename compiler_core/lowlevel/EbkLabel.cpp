// Labels of the low-level graph: their symbols come from the output generator.
#include "compiler_core/lowlevel/EbkLabel.h"

#include "compiler_core/output/setup/OgOutput.h"

void EbkLabel::EnsureSymbol(const std::string& name, OgOutput& output) {
  if (!symbol_) symbol_ = output.LocalLabel(name);
}
