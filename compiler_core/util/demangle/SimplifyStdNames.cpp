// Rewrites the long forms of the standard character string and stream classes into their
// short names, for the simplified display of demangled names.
#include <string_view>

#include "compiler_core/util/demangle/Demangle.h"

namespace {

struct ShortName {
  std::string_view longForm;
  std::string_view shortForm;
};

constexpr ShortName kShortNames[] = {
#define STD_SHORT_NAME(longForm, shortForm) {longForm, shortForm},
#include "compiler_core/util/demangle/StdShortNames.def"
#undef STD_SHORT_NAME
};

}  // namespace

std::string SimplifyStdNames(const std::string& text) {
  if (text.find("std::basic_") == std::string::npos) return text;
  std::string out;
  std::size_t pos = 0;
  for (;;) {
    std::size_t best = std::string::npos;
    const ShortName* bestName = nullptr;
    for (const ShortName& name : kShortNames) {
      const std::size_t at = text.find(name.longForm, pos);
      if (at < best) {
        best = at;
        bestName = &name;
      }
    }
    if (!bestName) break;
    out.append(text, pos, best - pos);
    out += bestName->shortForm;
    pos = best + bestName->longForm.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}
