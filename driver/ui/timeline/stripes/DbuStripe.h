// The stripe of a log keeper: one row per entry of the keeper, each drawn by the renderer of
// its style, with a label column, a menu per row, display setups kept per row title across
// sessions, hit tests for tooltips and drawing through an off-screen bitmap. A kind of stripe
// sets its colours and title, loads its settings, attaches its keeper and says how its items
// are found and where its records' code is.
#pragma once

#include "driver/ui/logs/DbuLogKeeper.h"
#include "driver/ui/timeline/graphs/DbuStripeGraph.h"
#include "driver/ui/timeline/stripes/DbuGraphStripe.h"

#include <list>
#include <map>

class DbuStripe : public DbuGraphStripe, public DbuStripeGraphHost {
public:
  DbuStripe(DbuStripeOwner* window, TimeInfoI* timeInfo);
  ~DbuStripe() override;

  bool HasData() override;
  void GetFirstTime(TimePoint& time) override;
  void GetLastTime(TimePoint& time) override;
  int32_t GetHeight() override;
  int32_t GetLabelWidth() override;
  bool Update() override;
  bool HitTest(int32_t x, int32_t y, RECT& rect) override;
  void Draw(CDC* dc, const RECT& rect) override;
  void OnFontChanged() override;
  int32_t AppendMenuItems(int32_t x, int32_t y, std::vector<MenuEntry>& items) override;
  void ExecuteMenuCommand(int32_t x, int32_t y, int32_t id) override;
  void OnDoubleClick(int32_t x, int32_t y) override;
  bool FindNext(TimePoint from, TimePoint& found) override;
  bool FindPrevious(TimePoint from, TimePoint& found) override;

  virtual void GoToSource(TimePoint time, int32_t x, int32_t y) = 0;
  void ToDialogValue(int32_t which, int32_t row, int64_t& value) override;
  void FromDialogValue(int32_t row, int64_t& value) override;
  void GetRowName(std::string& name, int32_t row) override;
  void GetRowNames(std::vector<std::string>& names) override;
  void FormatRowValue(std::string& text, int32_t row, int64_t value) override;
  virtual void GetRowColours(bool even, StripeGraphColours& colours) = 0;
  virtual void GetDefaultRowSetup(RowSetup& setup) = 0;
  virtual void OnRowsRebuilt() = 0;
  virtual bool FindItemAt(TimePoint dataStart, TimePoint dataEnd, int32_t row, TimePoint time, RECT& rect,
                          int32_t& item) = 0;
  virtual void DrawLabel(CDC* dc, int32_t left, int32_t top, int32_t right, int32_t bottom, const SelectionSpan& span);
  virtual void DrawCursorLines(CDC* dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                               const SelectionSpan& span);
  virtual void DrawRecordMarks(CDC* dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                               const SelectionSpan& span);

  TimePoint GetDataEnd() override;
  CFont* GetValueFont() override { return GetGdiObject(1); }

  void SetKeeper(DbuLogKeeper* keeper);
  void LoadSettings(const std::string& section);
  void SaveSettings(const std::string& section);

  // Saved row setups kept at most.
  static constexpr size_t kMaxSavedSetups = 20;

protected:
  struct StripeRow {
    int32_t entry = 0;
    bool dirty = true;
    uint64_t entryLastTime = 0;
    RowSetup setup;
    DataLogSymbol info;
    EntryGraphLimits graphLimits;
    StripeGraphColours colours;
  };
  struct SavedSetup {
    std::string title;
    RowSetup setup;
  };

  int32_t RowAtPosition(int32_t y);
  void ToggleGraph();
  // The title of the kind, loaded once.
  std::wstring LoadTitle() const;

  bool noSourceNavigation_ = false;
  bool attached_ = false;
  bool graphEnabled_ = false;
  DbuLogKeeper* keeper_ = nullptr;
  RECT lastRect_{};
  int32_t titleLineHeight_ = 10;
  int32_t valueLineHeight_ = 0;
  bool metricsOutdated_ = true;
  bool changed_ = true;
  int32_t lastHitEntry_ = -1;
  int32_t lastHitItem_ = -1;
  int32_t titleResourceId_ = 0;
  COLORREF markColour_ = 0;
  COLORREF labelFrameColour_ = 0;
  COLORREF labelBackColour_ = 0;
  COLORREF labelTextColour_ = 0;
  COLORREF valueBackColour_ = 0;
  COLORREF valueTextColour_ = 0;
  std::map<int32_t, std::unique_ptr<DbuStripeGraph>> graphs_;
  std::vector<StripeRow> rows_;
  std::list<SavedSetup> savedSetups_;

private:
  void RebuildRows();
  void RebuildRowsIfChanged();
  void CreateRowGraph(int32_t index, StripeRow& row);
  // The saved setup of the title, taken out of the list, else the defaults (usedDefaults).
  RowSetup TakeRowSetup(const std::string& title, bool& usedDefaults);
  void RememberRowSetup(const std::string& title, const RowSetup& setup);
  bool QueryRowData(bool force, int32_t index, bool wantLimits, bool& limitsTaken);
  void MeasureMetrics();
  void PrepareSurface(CDC* dc, const RECT& rect);
  void OpenViewingRange(int32_t row, RowSetup& setup);
  void AppendRowItems(int32_t row, std::vector<MenuEntry>& items);
  const std::vector<std::wstring>& MenuTexts();

  bool viewChanged_ = true;
  uint64_t viewStart_ = 0;
  uint64_t viewEnd_ = 0;
  uint64_t lastDataTime_ = 0;
  int32_t firstItemIndex_ = 0;
  std::vector<EntryMark> items_;
  std::unique_ptr<CDC> offscreenDc_;
  std::unique_ptr<CBitmap> offscreenBitmap_;
  CBitmap* previousBitmap_ = nullptr;
  RECT offscreenRect_{};
  bool surfaceFailed_ = false;
  GeRecursiveMutex graphLock_;
};
