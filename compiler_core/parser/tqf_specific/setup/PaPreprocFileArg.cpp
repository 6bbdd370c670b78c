// The flag characters of "--preprocess".
#include "compiler_core/parser/tqf_specific/setup/PaPreprocFileArg.h"

#include <stdexcept>

PaPreprocFileArg::PaPreprocFileArg()
    : ClArgTwoParas("preprocess", 0),
      ClSimpleHelp("[c][n][l] file|directory",
                   "Preprocessor output\n   c     Include comments\n   n     Preprocess only\n"
                   "   l     Include #line directives") {}

void PaPreprocFileArg::SetValues(const ClItem& attached, const ClItem& separate) {
  for (char c : attached.text) {
    if (c == 'c')
      keepComments_ = true;
    else if (c == 'n')
      preprocessOnly_ = true;
    else if (c == 'l')
      emitLineDirectives_ = true;
    else
      throw std::invalid_argument(std::string("illegal flag: ") + c);
  }
  file_ = separate.text;
}
