// The modal sheet in which one breakpoint of the hardware family is edited or made: the one
// page of its category, OK and Cancel only, placed where the last such sheet closed.
#pragma once

#include "driver/ui/breakpoints/BfDialogServer.h"
#include "platform/mfc/CPropertySheet.h"

#include <memory>

class DkUserBreakCategoryProvider;

class DbuBpDialog final : public CPropertySheet, public BfDialogServer {
public:
  // No descriptor: a new breakpoint of the category. The descriptor is not owned.
  DbuBpDialog(DkUserBreakCategoryProvider* category, BfUserBreakpointDescr* descriptor, CWnd* parent);
  ~DbuBpDialog() override;

  void NotifyDescriptor(int32_t kind, BfUserBreakpointDescr* descriptor) override;
  BfUserBreakpointDescr* GetDescriptor() override { return descriptor_; }
  BOOL OnInitDialog() override;
  const AFX_MSGMAP* GetMessageMap() const override;

private:
  void OnOk(UINT id);
  LRESULT OnCommandHelp();
  void OnDestroyMessage();
  void MoveButtonOnto(int moved, int replaced);

  std::unique_ptr<CPropertyPage> page_;
  BfUserBreakpointDescr* descriptor_;
};
