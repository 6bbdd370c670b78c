// The flags of a dependency-list request.
#include "compiler_core/driver/console/MsDependFileArg.h"

#include <stdexcept>

MsDependFileArg::MsDependFileArg()
    : ClArgTwoParas("dependencies", 0),
      ClSimpleHelp("[i][m] file|directory|+",
                   "List file dependencies\n"
                   "   i     Include filename only (default)\n"
                   "   m     Makefile style\n"
                   "(+: output same as -o, only with .d extension)") {}

void MsDependFileArg::SetValues(const ClItem& flags, const ClItem& file) {
  request_ = MsDependRequest{false, false, file.text, OptionRange()};
  for (char flag : flags.text.empty() ? std::string("i") : flags.text) {
    if (flag == 'i')
      request_.includeNames = true;
    else if (flag == 'm')
      request_.makefile = true;
    else
      throw std::invalid_argument(std::string("illegal flag: ") + flag);
  }
}
