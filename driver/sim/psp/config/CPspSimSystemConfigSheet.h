// The system configuration sheet: a modal property sheet with the stimuli, required-units and
// excluded-units pages that, unlike a plain sheet, can be resized. A small anchor-based resizer
// moves its buttons with the bottom-right corner and stretches the tab control, and the pages
// are stretched with it; the sheet never gets smaller than it opened.
#pragma once

#include "platform/mfc/CPropertySheet.h"

#include <memory>
#include <vector>

class DbuPspSysConfigDlgPart;
class PspConfiguration;

class CPspSimSystemConfigSheet : public CPropertySheet {
public:
  // Anchors: the edges of the parent a control keeps its distance to.
  enum Anchor : uint32_t { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

  class CDlgItemResizer {
  public:
    // Records the control's rectangle in its parent's client area; nothing for anchors 0.
    void Add(CWnd* control, uint32_t anchors);
    // Moves every control by the parent's growth since the first Add; nothing while the parent
    // is minimised.
    void Apply(CWnd& parent);

  private:
    struct Entry {
      uint32_t anchors;
      HWND window;
      RECT rect;
    };
    std::vector<Entry> records_;
    LONG parentWidth_ = 0;
    LONG parentHeight_ = 0;
  };

  CPspSimSystemConfigSheet(const char* caption, CWnd* parent) : CPropertySheet(caption, parent, 0) {}
  void AddPage(DbuPspSysConfigDlgPart* page);
  // The added page of that id, or null.
  DbuPspSysConfigDlgPart* FindPage(int pageId) const;
  BOOL OnInitDialog() override;
  const AFX_MSGMAP* GetMessageMap() const override;

protected:
  void OnSize(UINT type, int cx, int cy);
  void OnGetMinMaxInfo(void* info);
  void OnPaint();

private:
  CDlgItemResizer resizer_;
  std::vector<DbuPspSysConfigDlgPart*> pages_;
  RECT initialClient_{};
  RECT pageRect_{};
  RECT gripRect_{};
};

// The peripheral menu's "System Configuration...": the sheet with its three pages, run modally.
void OpenSystemConfigurationSheet(PspConfiguration& configuration);
