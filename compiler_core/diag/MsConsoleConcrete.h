// The message console's implementation: the registered tables, the level overrides, the
// counters and the delivery queue. Tables and levels are in MsConsoleTables.cpp; creation,
// delivery, limits and the summary in MsConsoleDelivery.cpp.
#pragma once

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsMessage.h"

#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <streambuf>
#include <vector>

class MsMessageHandlerStdout;

class MsConsoleConcrete final : public MsConsole {
public:
  MsConsoleConcrete(MsMessageHandlerStdout& standardHandler, MsMessageFormatter& formatter);
  ~MsConsoleConcrete() override;

  void AddSubSystem(uint16_t key, const char* const* texts, const uint8_t* flags, uint16_t first, uint16_t count,
                    const char* prefix, TextFunction textFunction) override;
  void AddSubSystemWithoutFlags(uint16_t key, const char* const* texts, uint16_t first, uint16_t count,
                                const char* prefix, TextFunction textFunction) override;
  void DumpDiagnosticTables(std::ostream& stream) override;
  std::string TagText(MsgId id, bool discretionary) override;
  bool ParseTag(const std::string& text, MsgId& id) override;
  const char* MessageText(MsgId id) override;
  bool SetTagLevel(MsgId id, Level level) override;
  bool SetTagLevelInRange(MsgId id, Level level, const DiSourcePosition& position) override;
  void RestoreTagLevelAt(MsgId id, const DiSourcePosition& position) override;
  void RestoreAllTagLevelsAt(const DiSourcePosition& position) override;
  void SetMessageHandler(MsMessageHandler* handler) override;
  void AddListener(MsMessageHandler* handler) override;
  void RemoveListener(MsMessageHandler* handler) override;
  void SetStandardHandlerStream(std::ostream& stream) override;
  void SetFormatter(MsMessageFormatter* formatter) override;
  MsMessageFormatter& Formatter() override;
  MsMessage* CreateMessage(Level level, MsgId id, const DiSourceRange& range, const MsMessageArgs& args) override;
  void AddContinuation(MsMessage& message, MsgId id, const MsMessageArgs& args, uint32_t indent) override;
  bool IsShown(Level level, MsgId id, const DiSourceRange& range) override;
  bool IsError(Level level, MsgId id, const DiSourceRange& range) override;
  void ReportStrings(Level level, MsgId id, const DiSourceRange& range, const std::string& string1,
                     const std::string& string2) override;
  void ReportSymbols(Level level, MsgId id, const DiSourceRange& range, const PaSymbol* symbol1,
                     const PaSymbol* symbol2) override;
  void ReportTypes(Level level, MsgId id, const DiSourceRange& range, const PaType* type1,
                   const PaType* type2) override;
  void ReportStringSymbol(Level level, MsgId id, const DiSourceRange& range, const std::string& text,
                          const PaSymbol* symbol) override;
  void ReportSymbolType(Level level, MsgId id, const DiSourceRange& range, const PaSymbol* symbol,
                        const PaType* type) override;
  void SendMessage(MsMessage* message) override;
  void CommandLineErrorWithString(MsgId id, const std::string& text) override;
  void CommandLineError(MsgId id) override;
  void HandlerText(const std::string& text) override;
  void InfoText(const std::string& text) override;
  void ImmediateText(const std::string& text) override;
  std::ostream& OutputStream() override { return outputStream_; }
  void ReportOutOfMemory() override;
  [[noreturn]] void InternalErrorAt(const char* where, const std::string& text, const DiSourceRange& range) override;
  [[noreturn]] void InternalError(const char* where, const std::string& text) override;
  void ReportDependency(const std::string& path) override;
  void ReportOutputFile(const std::string& path) override;
  void ReportIncludeFile(const std::string& path) override;
  uint32_t ErrorCount() override { return errorCount_; }
  uint32_t WarningCount() override { return warningCount_; }
  int PrintSummary(std::ostream& stream) override;
  bool CheckStopRequest() override;
  void BeginImmediateOutput() override;
  void SetApplicationInterface(ApplicationInterface* applicationInterface) override;
  ApplicationInterface* GetApplicationInterface() override { return application_; }
  DeliveryMode SetDeliveryMode(DeliveryMode mode) override;

  void SetSilent(bool silent) override { silent_ = silent; }
  void SetErrorLimit(uint32_t limit) override { errorLimit_ = limit; }
  void SetRemarksEnabled(bool enabled) override { remarksEnabled_ = enabled; }
  void SetWarningsEnabled(bool enabled) override { warningsEnabled_ = enabled; }
  void SetWarningsAffectExitCode(bool affect) override { warningsAffectExitCode_ = affect; }
  void SetWarningsAreErrors(bool areErrors) override { warningsAreErrors_ = areErrors; }

private:
  // A run's counts are never reset; a test program's cases each start from none.
  friend class MsConsoleTestCounts;

  struct SubSystem {
    const char* const* texts;
    const uint8_t* flags;  // null: internal messages are marked by their text
    uint16_t first;
    uint16_t count;
    const char* prefix;
    TextFunction textFunction;
  };

  struct IdLess {
    bool operator()(MsgId a, MsgId b) const { return a < b; }
  };
  // Ranges as disjoint intervals: a lookup with a degenerate range finds the range holding it.
  struct RangeLess {
    bool operator()(const DiSourceRange& a, const DiSourceRange& b) const { return a.EndsBefore(b); }
  };
  using RangeLevels = std::map<DiSourceRange, Level, RangeLess>;

  // Collects the characters written to the console output stream into lines of informational text.
  class ConsoleStreamBuf : public std::streambuf {
  public:
    explicit ConsoleStreamBuf(MsConsoleConcrete& console) : console_(console) {}

  protected:
    int_type overflow(int_type c) override;

  private:
    MsConsoleConcrete& console_;
    std::string line_;
  };

  const SubSystem* FindSubSystem(MsgId id) const;
  const SubSystem& SubSystemOf(MsgId id) const;
  bool IsInternal(const SubSystem& subsystem, uint16_t number) const;
  Level EffectiveLevel(Level level, MsgId id, const DiSourceRange& range);
  MsMessageKind KindOfLevel(Level level);
  ApplicationInterface& Application();

  void Report(Level level, MsgId id, const DiSourceRange& range, const MsMessageArgs& args);
  MsMessage MakeText(MsMessageKind kind, const std::string& text);
  void QueueOrDeliverText(MsMessageKind kind, const std::string& text);
  void Deliver(const MsMessage* message);
  void DispatchToHandlers(const MsMessage& message);

  std::map<MsgId, Level, IdLess> globalLevels_;
  std::map<MsgId, RangeLevels, IdLess> rangeLevels_;
  std::map<uint16_t, SubSystem> subsystems_;  // keyed by the prefix with the first letter high
  MsMessageHandler* handler_;
  MsMessageHandlerStdout& standardHandler_;
  MsMessageFormatter* formatter_;
  std::vector<MsMessageHandler*> listeners_;
  bool silent_ = false;
  bool aborted_ = false;
  uint32_t errorCount_ = 0;
  uint32_t errorLimit_ = 100;  // 0: no limit
  uint32_t warningCount_ = 0;
  bool remarksEnabled_ = false;
  bool warningsEnabled_ = true;
  bool warningsAffectExitCode_ = false;
  // Copies wait here until delivered; texts made before output started wait until the next delivery.
  std::deque<MsMessage> queue_;
  // Dependency notifications made before output started (command files) that an early
  // diagnostic would have taken out of the queue: they wait for the dependency lists, which
  // exist only once the console's options are applied.
  std::deque<MsMessage> earlyDependencies_;
  bool dispatchingStoppingMessage_ = false;
  bool outputStarted_ = false;
  bool stoppedByRequest_ = false;
  bool warningsAreErrors_ = false;
  DeliveryMode deliveryMode_ = kNormal;
  ApplicationInterface* application_ = nullptr;
  // Built in advance, so that exhausted memory is reported without allocating.
  std::optional<MsMessage> outOfMemory_;
  ConsoleStreamBuf outputBuf_;
  std::ostream outputStream_;
};
