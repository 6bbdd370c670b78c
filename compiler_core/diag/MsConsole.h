// The compiler's one message console: components register message tables under a prefix,
// report messages by identity and level, and the console levels, counts, limits, queues and
// hands them to the handlers, then answers the summary and the exit status.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/diag/MsgId.h"

#include <cstdint>
#include <iosfwd>
#include <new>
#include <string>

class MsMessage;
class MsMessageArgs;
class MsMessageContentInterface;
class MsMessageFormatter;
class MsMessageHandler;
class MsWorkingProgress;
class PaSymbol;
class PaType;

class MsConsole {
public:
  enum Level : int32_t {
    kFatalError = 0,
    kCommandLineError = 1,
    kError = 2,
    kDiscretionaryError = 3,
    kWarning = 4,
    kRemark = 5,
    kSuppressed = 6,
  };

  enum DeliveryMode : int32_t { kNormal = 1, kEscalate = 2, kQuiet = 3 };

  // The console's view of the front-end adapter: composes message texts and prints source lines.
  class ApplicationInterface {
  public:
    virtual ~ApplicationInterface() = default;
    virtual MsMessageContentInterface* CreateContent(const char* text, const DiSourcePosition& position,
                                                     const MsMessageArgs& args) = 0;
    virtual bool GetSourceLine(const DiSourcePosition& position, std::string& text) = 0;
    virtual void WriteSourceLine(const DiSourcePosition& position, std::ostream& stream) = 0;
    virtual void NoteError() = 0;
    virtual bool IsSuppressedPosition(const DiSourcePosition& position) = 0;
  };

  // textFunction(number, prefix letters) may replace a text in the table dump.
  using TextFunction = const char* (*)(uint16_t number, const char* prefix);

  // Thrown by the allocation-failure handler of the run wrapper.
  struct BadAlloc : std::bad_alloc {
    const char* what() const noexcept override { return "Out of memory"; }
  };

  static MsConsole& Instance();
  // The process-wide progress reporter, created on first use and never freed.
  static MsWorkingProgress& WorkingProgress();

  virtual void AddSubSystem(uint16_t key, const char* const* texts, const uint8_t* flags, uint16_t first,
                            uint16_t count, const char* prefix, TextFunction textFunction) = 0;
  virtual void AddSubSystemWithoutFlags(uint16_t key, const char* const* texts, uint16_t first, uint16_t count,
                                        const char* prefix, TextFunction textFunction) = 0;
  virtual void DumpDiagnosticTables(std::ostream& stream) = 0;
  virtual std::string TagText(MsgId id, bool discretionary = false) = 0;
  virtual bool ParseTag(const std::string& text, MsgId& id) = 0;
  virtual const char* MessageText(MsgId id) = 0;
  virtual bool SetTagLevel(MsgId id, Level level) = 0;
  virtual bool SetTagLevelInRange(MsgId id, Level level, const DiSourcePosition& position) = 0;
  virtual void RestoreTagLevelAt(MsgId id, const DiSourcePosition& position) = 0;
  virtual void RestoreAllTagLevelsAt(const DiSourcePosition& position) = 0;
  virtual void SetMessageHandler(MsMessageHandler* handler) = 0;
  virtual void AddListener(MsMessageHandler* handler) = 0;
  virtual void RemoveListener(MsMessageHandler* handler) = 0;
  virtual void SetStandardHandlerStream(std::ostream& stream) = 0;
  virtual void SetFormatter(MsMessageFormatter* formatter) = 0;
  virtual MsMessageFormatter& Formatter() = 0;
  virtual MsMessage* CreateMessage(Level level, MsgId id, const DiSourceRange& range, const MsMessageArgs& args) = 0;
  virtual void AddContinuation(MsMessage& message, MsgId id, const MsMessageArgs& args, uint32_t indent) = 0;
  virtual bool IsShown(Level level, MsgId id, const DiSourceRange& range) = 0;
  virtual bool IsError(Level level, MsgId id, const DiSourceRange& range) = 0;
  virtual void ReportStrings(Level level, MsgId id, const DiSourceRange& range, const std::string& string1,
                             const std::string& string2) = 0;
  virtual void ReportSymbols(Level level, MsgId id, const DiSourceRange& range, const PaSymbol* symbol1,
                             const PaSymbol* symbol2) = 0;
  virtual void ReportTypes(Level level, MsgId id, const DiSourceRange& range, const PaType* type1,
                           const PaType* type2) = 0;
  virtual void ReportStringSymbol(Level level, MsgId id, const DiSourceRange& range, const std::string& text,
                                  const PaSymbol* symbol) = 0;
  virtual void ReportSymbolType(Level level, MsgId id, const DiSourceRange& range, const PaSymbol* symbol,
                                const PaType* type) = 0;
  // Delivers and frees a created message; null delivers what is queued.
  virtual void SendMessage(MsMessage* message) = 0;
  virtual void CommandLineErrorWithString(MsgId id, const std::string& text) = 0;
  virtual void CommandLineError(MsgId id) = 0;
  virtual void HandlerText(const std::string& text) = 0;
  virtual void InfoText(const std::string& text) = 0;
  virtual void ImmediateText(const std::string& text) = 0;
  // Everything written here becomes informational text, line by line.
  virtual std::ostream& OutputStream() = 0;
  virtual void ReportOutOfMemory() = 0;
  [[noreturn]] virtual void InternalErrorAt(const char* where, const std::string& text, const DiSourceRange& range) = 0;
  [[noreturn]] virtual void InternalError(const char* where, const std::string& text) = 0;
  virtual void ReportDependency(const std::string& path) = 0;
  virtual void ReportOutputFile(const std::string& path) = 0;
  virtual void ReportIncludeFile(const std::string& path) = 0;
  virtual uint32_t ErrorCount() = 0;
  virtual uint32_t WarningCount() = 0;
  // Writes the error and warning counts (unless aborted) and answers the exit status.
  virtual int PrintSummary(std::ostream& stream) = 0;
  virtual bool CheckStopRequest() = 0;
  virtual void BeginImmediateOutput() = 0;
  virtual void SetApplicationInterface(ApplicationInterface* applicationInterface) = 0;
  virtual ApplicationInterface* GetApplicationInterface() = 0;
  virtual ~MsConsole() = default;
  virtual DeliveryMode SetDeliveryMode(DeliveryMode mode) = 0;

  // The console options (set by the console's setup hook).
  virtual void SetSilent(bool silent) = 0;
  virtual void SetErrorLimit(uint32_t limit) = 0;
  virtual void SetRemarksEnabled(bool enabled) = 0;
  virtual void SetWarningsEnabled(bool enabled) = 0;
  virtual void SetWarningsAffectExitCode(bool affect) = 0;
  virtual void SetWarningsAreErrors(bool areErrors) = 0;
};

// Sets a delivery mode for the length of a scope.
class DeliveryModeGuard {
public:
  explicit DeliveryModeGuard(MsConsole::DeliveryMode mode) : previous_(MsConsole::Instance().SetDeliveryMode(mode)) {}
  ~DeliveryModeGuard() { MsConsole::Instance().SetDeliveryMode(previous_); }
  DeliveryModeGuard(const DeliveryModeGuard&) = delete;
  DeliveryModeGuard& operator=(const DeliveryModeGuard&) = delete;

private:
  MsConsole::DeliveryMode previous_;
};

// Set once an integrated development environment drives the compiler: warnings then make
// the exit status 1.
void MsSetDrivenByEnvironment();
bool MsIsDrivenByEnvironment();
