// What every trace provider answers: numbered rows, each one executed instruction
// with its code location and a few cells, and how the trace windows show them. The
// defaults suit a provider with no settings, no columns of its own and no way to tell
// calls from returns. Each provider owns the remapper through which the debugger
// browses the trace.
#pragma once

#include "driver/framework/DkLocation.h"
#include "driver/framework/DkSymbols.h"
#include "driver/ui/trace/DbuSimpleTraceRemapper.h"
#include "driver/ui/trace/DbuTraceRowStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IfPersistentStorage;

// One column of the trace list, in display order.
struct TraceColumn {
  std::string title;
  int32_t width = 0;
  bool expression = false;
};

struct TraceSettingsInfo {
  int32_t value = 0;
  bool hasSettingsDialog = false;
};

// What PollChanges answers.
enum TracePollStatus : int32_t {
  kTraceRowsChanged = 0,
  kTraceStartOver = 1,
  kTraceUnchanged = 2,
};

// What GetRowFlowKind answers.
enum TraceFlowKind : int32_t {
  kTraceFlowCall = 0,
  kTraceFlowReturn = 1,
  kTraceFlowOther = 2,
};

class DbuTraceDataProvider {
public:
  DbuTraceDataProvider() : remapper_(std::make_unique<DbuSimpleTraceRemapper>()) {}
  virtual ~DbuTraceDataProvider() = default;
  DbuTraceDataProvider(const DbuTraceDataProvider&) = delete;
  DbuTraceDataProvider& operator=(const DbuTraceDataProvider&) = delete;

  virtual uint64_t GetRowCount() = 0;
  // `cells` and `noLocation` may be null.
  virtual bool GetRow(uint64_t row, DkLocation& location, std::vector<std::string>* cells, bool* noLocation) = 0;
  virtual void GetSettingsInfo(TraceSettingsInfo& info) = 0;
  virtual void Clear() = 0;
  // A provider that cannot tell what changed has the reader start over; the counts
  // are written only with kTraceRowsChanged.
  virtual int32_t PollChanges(int32_t& /*added*/, int32_t& /*removed*/) { return kTraceStartOver; }
  virtual bool IsAvailable() const { return false; }
  virtual bool IsEnabled() const { return true; }
  // Answers the new IsEnabled.
  virtual bool SetEnabled(bool) { return true; }
  virtual DbuSimpleTraceRemapper* GetRemapper() { return remapper_.get(); }
  // Makes the row's location the one the debugger browses; false when there is no row.
  virtual bool SelectRow(uint64_t row);
  // Appends the provider's columns; answers how many.
  virtual int32_t GetColumns(std::vector<TraceColumn>&) const { return 0; }
  // Where the store's text column goes among the provider's columns.
  virtual void GetLayout(TraceLayout&, int32_t& /*textColumn*/, std::string& /*title*/, int32_t& /*width*/) const {}
  // Whether the rows tell calls and returns apart (GetRowFlowKind).
  virtual bool HasFlowKinds() const { return false; }
  virtual int32_t GetRowFlowKind(uint64_t /*row*/) { return kTraceFlowOther; }
  // The function holding the location: the source's, else the nearest assembler label
  // or function at or after it that is not excluded; an empty symbol when none.
  virtual DkSymbol FindFunction(const DkLocation& location);
  virtual bool IsExcludedFunction(const std::string& /*name*/) { return false; }
  // The nearest row after (before) `row` with a code location; `row` when none, or
  // when a row on the way cannot be read.
  virtual uint64_t NextLocatedRow(uint64_t row);
  virtual uint64_t PreviousLocatedRow(uint64_t row);
  // True when the provider ran a find (saved the trace) of its own, so the windows skip theirs.
  virtual bool CustomFind() { return false; }
  virtual bool CustomSave() { return false; }
  // Whether the user accepted.
  virtual bool ShowSettingsDialog() { return false; }
  virtual void SaveSettings(IfPersistentStorage*) {}
  virtual void LoadSettings(IfPersistentStorage*) {}

private:
  enum class RowPlace { located, none, unreadable };
  RowPlace PlaceOfRow(uint64_t row);

  std::unique_ptr<DbuSimpleTraceRemapper> remapper_;
};
