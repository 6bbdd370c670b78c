// The target message core: a message handler of the back end's target layer owns a complete
// table (severity code and printf-style format per message) for one prefix; the core
// registers the table with the console and reports its messages as already formatted texts.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/diag/MsConsole.h"

#include <cstdint>
#include <memory>

class TtMessageHandlerCore {
public:
  struct Entry {
    uint32_t word;  // the owner's; the core does not read it
    int32_t severity;
    const char* format;
  };

  // Links the core into the process-wide list where CoreMessageText finds it.
  TtMessageHandlerCore(char letter1, char letter2);
  TtMessageHandlerCore(const TtMessageHandlerCore&) = delete;
  TtMessageHandlerCore& operator=(const TtMessageHandlerCore&) = delete;
  virtual ~TtMessageHandlerCore();

  // The owning handler hands its table and its name to Install.
  virtual void InstallMessages() = 0;

  // The table and the name must live to the end of the process: the console keeps them.
  void Install(const char* name, uint16_t count, const Entry* table);
  // Formats the entry's format with the arguments (1023 characters at most) and reports
  // the text at the entry's level. The number is an unsigned int: the last parameter before
  // the arguments must be of a type that is not promoted.
  void Report(const DiSourceRange& range, uint32_t number, ...);

  // Severity codes run the other way round from console levels: 0 suppressed ... 4 error;
  // anything else is a fatal error.
  static MsConsole::Level LevelOfSeverity(int32_t severity);

  char FirstLetter() const { return letters_[0]; }
  char SecondLetter() const { return letters_[1]; }
  // The format of entry `number`, or null past the table.
  const char* Format(uint16_t number) const { return number < count_ ? table_[number].format : nullptr; }

private:
  char letters_[2];
  uint16_t count_ = 0;
  const Entry* table_ = nullptr;
  // Every message's console text is "%s": the report's one argument is the formatted text.
  std::unique_ptr<const char*[]> texts_;
};

// The console's text function for the cores: the format of entry `number` of the core with
// these prefix letters, or null when no core has them.
const char* CoreMessageText(uint16_t number, const char* prefix);
