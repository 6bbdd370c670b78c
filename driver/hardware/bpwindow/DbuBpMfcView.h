// The Breakpoints window's list: one row per breakpoint of the model with its description,
// a check box for its enabled state and a mark for the breakpoints of the current stop. The
// list is refilled whenever the model tells of a change, keeping the selected and focused
// rows; its context menu edits, deletes, enables, disables and makes breakpoints.
#pragma once

#include "driver/hardware/bpwindow/DbuBpAbstractView.h"
#include "platform/mfc/CImageList.h"
#include "platform/mfc/CListView.h"

#include <cstddef>
#include <vector>

class DbuBpMfcView final : public CListView, public DbuBpAbstractView::Handler {
public:
  static const CRuntimeClass kRuntimeClass;

  // The context menu's commands; the "New Breakpoint" items follow kNewBreakpoint, one per
  // category, at most kMaxNewCategories.
  static constexpr UINT kGoToSource = 37377;
  static constexpr UINT kEdit = 37378;
  static constexpr UINT kDelete = 37379;
  static constexpr UINT kEnableAll = 37380;
  static constexpr UINT kDisableAll = 37381;
  static constexpr UINT kToggle = 37383;
  static constexpr UINT kNewBreakpoint = 37384;
  static constexpr int kMaxNewCategories = 22;

  explicit DbuBpMfcView(DbuBpAbstractView::Clock clock = {});
  ~DbuBpMfcView() override;

  BOOL PreCreateWindow(CREATESTRUCT& create) override;
  void OnInitialUpdate() override;
  const AFX_MSGMAP* GetMessageMap() const override;
  void OnSubjectEvent(const void* subject, const DbuBpAbstractViewEvent& event) override;

  void Refresh();
  bool IsCommandEnabled(UINT id);
  void RunCommand(UINT id);
  // Menu 5123 as it opens now: the toggle's text and the categories of the moment; the
  // caller destroys it.
  HMENU MakeContextMenu();
  DbuBpAbstractView& Model() { return model_; }
  const CImageList& Marks() const { return marks_; }

private:
  void OnSize(UINT type, int width, int height);
  void OnKeyDown(UINT_PTR key);
  void OnDoubleClick(UINT flags, POINT point);
  void OnContextMenuMessage(UINT flags, POINT point);
  void OnItemChanged(void* change);
  LRESULT OnHelp();

  std::vector<std::size_t> Selected() const;
  bool AnySelectedEnabled() const;
  bool SelectedHasSourcePosition();
  void GoToSource();
  void EditSelected();
  void NewBreakpoint(std::size_t index);

  DbuBpAbstractView model_;
  bool updating_ = false;
  CImageList marks_;
};
