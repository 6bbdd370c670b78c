// The pieces of the pre-include text, each followed by a newline.
#include "compiler_core/stm8/TaPreInclude.h"

namespace {

const char* const kPieces[] = {
    "#ifndef __PREINC_H",
    "#define __PREINC_H",
    "#ifdef __cplusplus\n",
    "extern \"C\" {\n",
    "#endif\n",
    "#pragma language=extended",
    "#pragma language=default",
    "#ifdef __cplusplus\n",
    "}\n",
    "#endif\n",
    "#endif",
};

}  // namespace

TaPreInclude::TaPreInclude() {
  for (const char* piece : kPieces) text_ += std::string(piece) + "\n";
}

const TaPreInclude& TaPreInclude::Instance() {
  static const TaPreInclude* instance = new TaPreInclude;
  return *instance;
}
