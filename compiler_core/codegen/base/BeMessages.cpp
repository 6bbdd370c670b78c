// The texts of the "Be" messages, indexed by number.
#include "compiler_core/codegen/base/BeMessages.h"

#include "compiler_core/diag/MsConsole.h"

#include <array>
#include <cstdlib>

namespace {

std::array<const char*, kBeMessageCount + 1> Texts() {
  std::array<const char*, kBeMessageCount + 1> texts{};
#define BE_MESSAGE(number, name, text) texts[number] = text;
#include "compiler_core/codegen/base/BeMessages.def"
#undef BE_MESSAGE
  return texts;
}

}  // namespace

void RegisterBeMessages() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  static const std::array<const char*, kBeMessageCount + 1> texts = Texts();
  MsConsole::Instance().AddSubSystemWithoutFlags(kBeOverlaidVector.PrefixKey(), texts.data(), 1, kBeMessageCount, "Be",
                                                 nullptr);
}

void BeInternalError(const char* place, const std::string& text) {
  MsConsole::Instance().InternalError(place, text);
  std::abort();  // the console never returns from an internal error
}
