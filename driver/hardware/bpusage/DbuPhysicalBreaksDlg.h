// The breakpoint usage dialog: one root per breakpoint the driver has placed in the target,
// with its location and access, and under it the user breakpoints it serves. It opens
// where the user last closed it, unless that place is on no monitor any more.
#pragma once

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CTreeCtrl.h"

#include <memory>

class DbpLowLevelBreaks;

// A click where there is no item leaves no item selected.
class PhysBreakTree : public CTreeCtrl {
public:
  void OnLButtonDown(UINT flags, POINT point) override;
};

class DbuPhysicalBreaksDlg : public CDialog {
public:
  static constexpr int kTree = 11589;
  // The dialog can be made no smaller than this.
  static constexpr LONG kMinWidth = 300;
  static constexpr LONG kMinHeight = 200;

  // The breaks of the registry, and the physical breakpoints its target describes.
  explicit DbuPhysicalBreaksDlg(DbpLowLevelBreaks& breaks);
  ~DbuPhysicalBreaksDlg() override;
  const PhysBreakTree& Tree() const { return *tree_; }

protected:
  BOOL OnInitDialog() override;
  void OnClose() override;
  void OnSize(UINT type, int width, int height) override;
  void OnGetMinMaxInfo(MINMAXINFO* limits) override;
  bool OnHelpInfo() override;

private:
  void RestorePlacement();
  void PlaceTree();
  void InsertEntries();

  DbpLowLevelBreaks& breaks_;
  std::unique_ptr<PhysBreakTree> tree_;
  LONG marginX_ = 15;
  LONG marginY_ = 15;
};
