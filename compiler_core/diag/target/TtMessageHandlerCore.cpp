// The target message core's table registration, its reports and the list of cores.
#include "compiler_core/diag/target/TtMessageHandlerCore.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsgId.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

std::vector<TtMessageHandlerCore*>& Cores() {
  static std::vector<TtMessageHandlerCore*> cores;
  return cores;
}

}  // namespace

TtMessageHandlerCore::TtMessageHandlerCore(char letter1, char letter2) : letters_{letter1, letter2} {
  Cores().push_back(this);
}

TtMessageHandlerCore::~TtMessageHandlerCore() {
  // A destroyed core must not be found by the text function any more.
  std::vector<TtMessageHandlerCore*>& cores = Cores();
  cores.erase(std::remove(cores.begin(), cores.end(), this), cores.end());
}

MsConsole::Level TtMessageHandlerCore::LevelOfSeverity(int32_t severity) {
  switch (severity) {
  case 0:
    return MsConsole::kSuppressed;
  case 1:
    return MsConsole::kRemark;
  case 2:
    return MsConsole::kWarning;
  case 3:
    return MsConsole::kDiscretionaryError;
  case 4:
    return MsConsole::kError;
  }
  return MsConsole::kFatalError;
}

void TtMessageHandlerCore::Install(const char* name, uint16_t count, const Entry* table) {
  table_ = table;
  count_ = count;
  texts_ = std::make_unique<const char*[]>(count);
  std::fill_n(texts_.get(), count, "%s");
  MsConsole& console = MsConsole::Instance();
  MsgId first(letters_[0], letters_[1], 0);
  console.AddSubSystemWithoutFlags(first.PrefixKey(), texts_.get(), 0, count, name, CoreMessageText);
  for (uint16_t i = 0; i < count; ++i)
    console.SetTagLevel(MsgId(letters_[0], letters_[1], i), LevelOfSeverity(table[i].severity));
}

void TtMessageHandlerCore::Report(const DiSourceRange& range, uint32_t number, ...) {
  if (number >= count_) FatalGeneralError("Illegal message tag");
  char buffer[1024];
  va_list args;
  va_start(args, number);
  std::vsnprintf(buffer, sizeof buffer, table_[number].format, args);
  va_end(args);
  MsConsole::Instance().ReportStringSymbol(LevelOfSeverity(table_[number].severity),
                                           MsgId(letters_[0], letters_[1], number), range, buffer, nullptr);
}

const char* CoreMessageText(uint16_t number, const char* prefix) {
  for (const TtMessageHandlerCore* core : Cores())
    if (core->FirstLetter() == prefix[0] && core->SecondLetter() == prefix[1]) return core->Format(number);
  return nullptr;
}
