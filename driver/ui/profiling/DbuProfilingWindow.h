// The "Function Profiler" window as a tree list of the IDE framework: one top-level line
// per profiler of the snapshot, and under a call-tracking profiler one line per callee.
// The rows are remade from a fresh snapshot when the window confirms an update after a
// change; sorting is by a clicked column, and in the flat sources the rows carry check
// boxes that exclude their profilers (by hand, all at once, or from a filter file).
#pragma once

#include "driver/framework/DkNotify.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfTreeListWindowProvider.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// What the window's tool strip does, whatever shows it.
class DbuProfilerCommands {
public:
  virtual ~DbuProfilerCommands() = default;
  virtual void SetEnabled(bool on) = 0;
  virtual bool IsEnabled() = 0;
  virtual void Clear() = 0;
  virtual void SetGraph(bool on) = 0;
  virtual bool IsGraph() = 0;
  // The header and every shown line, cells separated by tabs, without graph bars.
  virtual void SaveText(std::ostream& out) = 0;
  virtual void GetProgress(int32_t& done, int32_t& total) = 0;
  virtual bool CanUseIntervals() = 0;
  virtual bool HasInterval() = 0;
  virtual void SetIntervalMode(bool on) = 0;
  virtual bool IsIntervalMode() = 0;
  virtual std::string GetIntervalText() = 0;
};

// A line's texts come from its profiler; the provider makes them cells.
class DbuProfilingItem : public IfListWindowTreeItem<DbuProfilingItem>, public IfTreeItemModel {
public:
  DbuProfilingItem(DbuProfilingItem* parent, std::string key, int lineKind, DbuProfiler* profiler)
      : IfListWindowTreeItem(parent, std::move(key), lineKind), profiler(profiler) {}
  void GetCells(std::vector<std::wstring>&, std::vector<ListCellStyle>&, int32_t (&)[2], bool&) override {}
  virtual void GetTexts(std::vector<std::string>& texts, uint64_t total, bool graph) const = 0;

  // A callee's line addresses its caller's profiler.
  DbuProfiler* profiler;
};

// A snapshot clone's line; the line owns the clone.
class DbuProfilingFuncItem final : public DbuProfilingItem {
public:
  explicit DbuProfilingFuncItem(DbuProfiler* clone);
  ~DbuProfilingFuncItem() override;
  bool HasChildren() override { return profiler->GetCalleeCount() > 0; }
  size_t CreateChildren() override;
  void GetTexts(std::vector<std::string>& texts, uint64_t total, bool graph) const override;
};

class DbuProfilingChildItem final : public DbuProfilingItem {
public:
  DbuProfilingChildItem(DbuProfilingItem* parent, int32_t calleeIndex, bool last);
  void GetTexts(std::vector<std::string>& texts, uint64_t total, bool graph) const override;

private:
  int32_t calleeIndex_;
};

class DbuProfilingWindowProvider final : public IfTreeListWindowProvider<DbuProfilingItem>,
                                         public DbuProfilerCommands,
                                         public DkNotifySubscriber,
                                         public IfIdleChore,
                                         public DbuProfilingWindowListener {
public:
  // Context-menu commands beside the sources' 1-4.
  static constexpr int kEnable = 0;
  static constexpr int kClear = 5;
  static constexpr int kPartner = 7;
  static constexpr int kCheckAll = 8;
  static constexpr int kUncheckAll = 9;
  static constexpr int kLoadFilter = 10;
  static constexpr int kSaveFilter = 11;
  // The framework's notification that the columns changed as well.
  static constexpr int kResetLines = 4;

  DbuProfilingWindowProvider();
  ~DbuProfilingWindowProvider() override;

  void RebuildRows();

  void Detach() override { delete this; }
  bool GetHelpTag(std::string& tag) override;
  void GetListSpec(ListSpec& spec) override;
  int32_t GetColumns(std::vector<ListCell>& columns) override;
  void AcknowledgeUpdate(uint64_t update) override;
  void ColumnClick(int32_t column) override;
  // The sort column and direction.
  bool SaveContent(IfContentStorage& storage) override;
  bool RestoreContent(IfContentStorage& storage) override;
  void GetContextMenu(std::vector<MenuItem>& items) override;
  void HandleContextMenu(int command) override;
  bool GetRowCells(int64_t line, std::vector<ListCell>& cells) override;
  std::optional<bool> GetLineCheck(int64_t line) override;
  void ToggleRowCheck(int64_t line) override;

  void SetEnabled(bool on) override;
  bool IsEnabled() override;
  void Clear() override;
  void SetGraph(bool on) override;
  bool IsGraph() override;
  void SaveText(std::ostream& out) override;
  void GetProgress(int32_t& done, int32_t& total) override;
  bool CanUseIntervals() override;
  bool HasInterval() override;
  void SetIntervalMode(bool on) override;
  bool IsIntervalMode() override;
  std::string GetIntervalText() override;

  void Notify(uint8_t code) override;
  void ProfilingChanged(bool full) override;
  bool OnIdleChore() override;

private:
  bool IsFlatSource() const;
  void SetRowExcluded(DbuProfilingItem& row, bool excluded);
  void SetAllExcluded(bool excluded);
  void LoadFilterFile();
  void SaveFilterFile();
  void RequestUpdate();
  void RequestRebuild();

  uint64_t percentBase_ = 0;
  int32_t sortColumn_ = 0;
  bool sortDescending_ = true;
  int32_t lastClickedColumn_ = -1;
  DbuProfilingManager& manager_;
  std::vector<ListCellStyle> columnStyles_;
  // Set from any thread; the GUI thread's idle moment sends what they ask for.
  std::atomic<bool> rebuildPending_ = false;
  std::atomic<bool> updateWanted_ = false;
  std::atomic<bool> resetWanted_ = false;
};

// Makes the window's model factory (and registers the window) once per library load.
void RegisterProfilingWindow();
// What the current source is processing: trace rows for the trace sources, samples for
// the sampling source; (0, 0) when nothing is.
void GetProfilingProgress(int32_t& done, int32_t& total);
