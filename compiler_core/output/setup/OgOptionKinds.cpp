// Values of the output generator's own option kinds.
#include "compiler_core/output/setup/OgOptionKinds.h"

#include <climits>
#include <cstdio>
#include <stdexcept>

#include "compiler_core/diag/cmdline/ClIntegerArg.h"

// Each option kind here turns command-line text into its stored value and reports text it cannot
// accept by throwing std::invalid_argument. The length-limited string checks before the base class
// stores anything, so a rejected text leaves the old value. The symbol definition stores the raw
// text first and then splits it into name and number. The list-file option fills a local request
// and stores it only when all flags were accepted.
void OgMaxStringArg::SetValue(const std::string& text) {
  if (text.size() > maximum_) {
    char message[80];
    // The longest message, with a 20-digit limit, is 63 characters and fits the buffer.
    std::snprintf(message, sizeof message, "Parameter cannot have more than %lu characters",
                  static_cast<unsigned long>(maximum_));
    throw std::invalid_argument(message);
  }
  ClStringArg::SetValue(text);
}

void OgSymDefArg::SetValue(const std::string& text) {
  ClStringArg::SetValue(text);
  size_t equals = text.find('=');
  if (equals == std::string::npos) {
    // A name without "=" is defined with the value 0.
    definition_ = {text, 0};
    return;
  }
  // Split at the first "=": "a=5" gives the name "a" and the value 5, while "a=b=1" hands "b=1" to
  // the integer parser.
  definition_ = {text.substr(0, equals), ParseInteger(text.substr(equals + 1), INT32_MIN, INT32_MAX, {})};
}

OgCompilerListFileArg::OgCompilerListFileArg()
    : OgListFileArg('l', "[c|C|D|E|a|A|b|B][N][H] file|directory",
                    "Output list file\n   c     C source listing\n   C        with assembly code\n"
                    "   D        with pure assembly code\n   E        with non-sequential assembly code\n"
                    "   a     Assembler file\n   A        with C source\n   b     Basic assembler file\n"
                    "   B        with C source\n   N     Do not include diagnostics\n"
                    "   H     Include header file source lines") {}

void OgCompilerListFileArg::SetValues(const ClItem& attached, const ClItem& separate) {
  OgCompilerListRequest request;
  const std::string& flags = attached.text;
  size_t next = 0;
  if (!flags.empty()) {
    next = 1;
    // Only the first letter can choose the kind. Fields that a case does not set keep the defaults
    // of OgCompilerListRequest; the lower-case letters differ from their capitals by clearing
    // combined.
    switch (flags[0]) {
      case 'D':
        request.kind = 3;
        break;
      case 'E':
        request.kind = 4;
        break;
      case 'a':
        request.kind = 0;
        request.combined = 0;
        break;
      case 'A':
        request.kind = 0;
        break;
      case 'b':
        request.kind = 1;
        request.combined = 0;
        break;
      case 'B':
        request.kind = 1;
        break;
      case 'c':
        request.combined = 0;
        break;
      case 'C':
        break;
      default:
        // For "NH" the loop below then starts at the N; for "DH" it starts at the H.
        next = 0;  // not a kind letter: it must be a flag
    }
  }
  // The error quotes everything from the first bad letter on: "cXH" reports 'XH'. A kind letter in
  // a later place is rejected too, as in "HD".
  for (size_t i = next; i < flags.size(); ++i) {
    if (flags[i] == 'H')
      request.headerLines = 1;
    else if (flags[i] == 'N')
      request.diagnostics = 0;
    else
      throw std::invalid_argument("illegal flag(s): '" + flags.substr(i) + "'");
  }
  request.path = separate.text;
  request.range = OptionRange();
  request_ = request;
}
