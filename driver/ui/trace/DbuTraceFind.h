// The find-in-trace dialog: the values of one search, the dialog that edits them (run
// locally in the IDE, or as the front end's dialog over its dialog service), and the
// search over a list's lines that a confirmed dialog starts.
#pragma once

#include "driver/protocol/frontend/DfDialogs.h"
#include "platform/mfc/CDialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DkLocation;
class IfPropertyTree;
struct TraceLineInfo;

struct DbuTraceFindDialogData {
  std::string findWhat;
  bool useRange = false;
  uint64_t rangeStart = 0;
  // Inclusive.
  uint64_t rangeEnd = 0;
  bool textSearch = true;
  // -1 for all columns.
  int32_t searchColumn = -1;
  std::string columnName;
  bool matchCase = false;
  bool matchWord = false;
  std::vector<std::string> columns;
  // Newest first.
  std::vector<std::string> searchHistory;
};

class DbuTraceGenericFindDlg final : public CDialog {
public:
  static constexpr int kFindWhat = 11592;
  static constexpr int kTextSearch = 11593;
  static constexpr int kUseRange = 11594;
  static constexpr int kMatchCase = 11595;
  static constexpr int kMatchWord = 11596;
  static constexpr int kRangeStart = 11597;
  static constexpr int kRangeEnd = 11598;
  static constexpr int kColumn = 11599;
  static constexpr int kOneColumn = 11607;

  explicit DbuTraceGenericFindDlg(DbuTraceFindDialogData& data);

  // A bound typed in hexadecimal, either case; more than 32 bits keep the low 32.
  static bool ReadBound(const std::string& text, uint64_t& value);

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(int id) override;
  void OnEditChange(int) override { UpdateControls(); }
  bool OnHelpInfo() override;

private:
  void UpdateControls();

  DbuTraceFindDialogData& data_;
};

// Runs the find dialog: in the IDE locally, in the front end over its dialog service;
// 0 when confirmed (the record holds the new values), 1 cancelled.
class TraceFindDialogHelper final : public DfDlgInvoker {
public:
  TraceFindDialogHelper() : DfDlgInvoker("TRACE_FIND_DIALOG") {}
  int Invoke(void* data) override;
  int RunLocal(DbuTraceFindDialogData& data);
  int RunRemote(DbuTraceFindDialogData& data);
  static void ToTree(const DbuTraceFindDialogData& data, IfPropertyTree& tree);
  static void FromTree(const IfPropertyTree& tree, DbuTraceFindDialogData& data);
};

// The rows of the lines that match, a row once per matching line. `line` renders line n
// of `count`; the search ends early when `cancelled` answers true. A pattern that does
// not compile finds nothing.
std::vector<int64_t> SearchTraceLines(const DbuTraceFindDialogData& search, uint64_t count,
                                      const std::function<void(uint64_t, std::vector<std::string>&, TraceLineInfo&)>& line,
                                      const std::function<bool(uint64_t)>& cancelled);
