// MFC's property sheets and pages, headless. A sheet run modally makes its window with the tab
// control and the OK, Cancel, Apply and Help buttons, initialises itself (the first page is
// made then; the others when first activated), and lets the scripted user act on it; a script
// that ends with the sheet still open cancels it. A pressed button is a WM_COMMAND to the
// sheet, so a derived sheet's map may take it; by default OK and Apply hand every page that
// exists to its OnOK, Cancel to its OnCancel. PSM_APPLY lets the active page go (its
// OnKillActive), then asks every page that exists to apply, and answers 0 when one refuses.
// A page is told each time it becomes active (OnSetActive) and asked before another takes
// its place (OnKillActive); a page that refuses to go stays active.
#pragma once

#include "platform/mfc/CWnd.h"

#include <functional>
#include <string>
#include <vector>

constexpr int IDHELP = 9;
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int AFX_IDC_TAB_CONTROL = 0x3020;
constexpr UINT PSM_APPLY = 0x046E;
constexpr DWORD PSP_USEICONID = 0x0004;
constexpr DWORD PSP_USETITLE = 0x0008;

class CPropertySheet;
using INT_PTR = intptr_t;

class CPropertyPage : public CWnd {
public:
  explicit CPropertyPage(const char* templateName) : templateName_(templateName) {}
  virtual BOOL OnInitDialog() { return TRUE; }
  virtual BOOL OnSetActive() { return TRUE; }
  // False keeps the page active (its input is refused).
  virtual BOOL OnKillActive() { return TRUE; }
  virtual void OnOK() {}
  virtual void OnCancel() {}
  // False keeps the sheet open.
  virtual BOOL OnApply() {
    OnOK();
    return TRUE;
  }
  // A changed page enables the sheet's Apply button.
  void SetModified(BOOL changed);
  const std::string& TemplateName() const { return templateName_; }

  // The sheet's record of the page: the tab's title and icon resource, each used when its
  // flag is set.
  struct PageRecord {
    DWORD dwFlags = 0;
    std::string pszTitle;
    std::string pszIcon;
  };
  PageRecord m_psp;

private:
  friend class CPropertySheet;
  std::string templateName_;
  CPropertySheet* sheet_ = nullptr;
};

class CPropertySheet : public CWnd {
public:
  CPropertySheet(const char* caption, CWnd* parent, UINT firstPage)
      : caption_(caption), parent_(parent), firstPage_(firstPage) {}
  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int index) const;
  CPropertyPage* GetActivePage() const { return GetPage(active_); }
  // Makes the page's window (from its template, then its OnInitDialog) when it has none;
  // false when the active page refuses to go.
  BOOL SetActivePage(int index);
  INT_PTR DoModal();
  // The base makes and activates the first page.
  virtual BOOL OnInitDialog();
  CWnd* GetTabControl() const { return GetDlgItem(AFX_IDC_TAB_CONTROL); }
  // What the user presses: IDOK, IDCANCEL or ID_APPLY_NOW (nothing while Apply is disabled).
  void PressButton(int id);
  bool IsApplyEnabled() const { return applyEnabled_; }
  const std::string& Caption() const { return caption_; }
  CWnd* Owner() const { return parent_; }
  const AFX_MSGMAP* GetMessageMap() const override;

protected:
  // The default handling of a pressed button.
  void OnButton(UINT id);
  // Closes the sheet with the result, handing no page to a handler (for a sheet whose OK
  // has applied its pages already).
  void EndSheet(UINT id);

private:
  LRESULT OnApplyMessage();
  friend class CPropertyPage;
  void PagesDo(void (CPropertyPage::*handler)());
  std::string caption_;
  CWnd* parent_;
  UINT firstPage_;
  std::vector<CPropertyPage*> pages_;
  int active_ = -1;
  bool applyEnabled_ = false;
  bool ended_ = false;
  int result_ = IDCANCEL;
};


namespace platform::mfc {
// The user of the next sheets run modally, used in the order given.
void ScriptSheet(std::function<void(CPropertySheet&)> user);
void ClearSheetScripts();
}  // namespace platform::mfc
