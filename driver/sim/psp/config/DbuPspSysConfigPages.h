// The pages of the system configuration sheet: stimuli (which unit output drives which unit
// input), required units and excluded units. Each shows the configuration in a list that ends
// with a placeholder row; choosing a value there turns it into a real row and adds a new
// placeholder, and Delete removes the selected row. A page writes the configuration back when
// the sheet is confirmed and only when it was changed.
#pragma once

#include "driver/sim/psp/window/DpListWindow.h"
#include "platform/mfc/CPropertySheet.h"

#include <string>
#include <vector>

class PspConfiguration;

// A list that takes the place of a placeholder control of a page.
class DpListCtrl : public DpListWindow {
public:
  DpListCtrl(CPropertyPage& page, PspConfiguration& configuration) : page_(page), configuration_(configuration) {}
  const AFX_MSGMAP* GetMessageMap() const override;
  // Nonzero when the page had the placeholder control.
  BOOL CreateInPlace(UINT controlId);
  // Enables the sheet's Apply button.
  void MarkModified();
  bool IsModified() const { return modified_; }
  void ClearModified() { modified_ = false; }

protected:
  // Delete removes the selected row unless it is the placeholder row.
  void OnKeyDown(UINT key) override;
  // The placeholder row of this list, at the end.
  virtual void AddPlaceholderRow() = 0;
  bool IsPlaceholderRow(int row) const { return row == GetItemCount() - 1; }
  PspConfiguration& Configuration() const { return configuration_; }

private:
  CPropertyPage& page_;
  PspConfiguration& configuration_;
  bool modified_ = false;
};

// The names of the required or of the excluded units.
class PspUnitNamesListCtrl : public DpListCtrl {
public:
  PspUnitNamesListCtrl(CPropertyPage& page, PspConfiguration& configuration, UINT placeholderText)
      : DpListCtrl(page, configuration), placeholderText_(placeholderText) {}
  void GetCellChoices(int row, int column, std::vector<std::string>& choices) override;
  bool OnCellEdited(int row, int column, const std::string& text) override;
  void AddPlaceholderRow() override;
  void Show(const std::vector<std::string>& names);
  // The names of every row but the placeholder.
  std::vector<std::string> Names() const;

private:
  UINT placeholderText_;
};

class PspStimuliListCtrl : public DpListCtrl {
public:
  using DpListCtrl::DpListCtrl;
  void GetCellChoices(int row, int column, std::vector<std::string>& choices) override;
  bool OnCellEdited(int row, int column, const std::string& text) override;
  void AddPlaceholderRow() override;
};

class DbuPspSysConfigDlgPart : public CPropertyPage {
public:
  DbuPspSysConfigDlgPart(const char* templateName, PspConfiguration& configuration)
      : CPropertyPage(templateName), configuration_(configuration) {}
  const AFX_MSGMAP* GetMessageMap() const override;
  virtual bool Load() = 0;
  virtual bool IsModified() const = 0;
  virtual void Clear() = 0;
  virtual int PageId() const = 0;

protected:
  // The list fills the page less a margin of 2 pixels once the page is initialised.
  void OnSize(UINT type, int cx, int cy);
  virtual DpListCtrl& List() = 0;
  // Asks for a size change with the page's client size, so the list takes its place.
  void PostSize();
  bool sizingOn_ = false;
  PspConfiguration& configuration_;
};

class DbuPspSysConfigStimuliDlg : public DbuPspSysConfigDlgPart {
public:
  explicit DbuPspSysConfigStimuliDlg(PspConfiguration& configuration);
  BOOL OnInitDialog() override;
  void OnOK() override;
  bool Load() override;
  bool IsModified() const override { return list_.IsModified(); }
  void Clear() override;
  int PageId() const override { return 0; }
  PspStimuliListCtrl& ListCtrl() { return list_; }

protected:
  DpListCtrl& List() override { return list_; }

private:
  PspStimuliListCtrl list_{*this, configuration_};
};

// The required-units and excluded-units pages differ in their texts and in the part of the
// configuration they edit.
class DbuPspSysConfigUnitsDlg : public DbuPspSysConfigDlgPart {
public:
  BOOL OnInitDialog() override;
  void OnOK() override;
  bool Load() override;
  bool IsModified() const override { return list_.IsModified(); }
  void Clear() override;
  PspUnitNamesListCtrl& ListCtrl() { return list_; }

protected:
  DbuPspSysConfigUnitsDlg(const char* templateName, PspConfiguration& configuration, UINT placeholderId,
                          UINT titleText, UINT placeholderText);
  DpListCtrl& List() override { return list_; }
  virtual std::vector<std::string> ConfiguredNames() const = 0;
  virtual void StoreNames(const std::vector<std::string>& names) = 0;

private:
  UINT placeholderId_;
  UINT titleText_;
  PspUnitNamesListCtrl list_;
};

class DbuPspSysConfigRequiredDlg : public DbuPspSysConfigUnitsDlg {
public:
  explicit DbuPspSysConfigRequiredDlg(PspConfiguration& configuration);
  int PageId() const override { return 1; }

protected:
  std::vector<std::string> ConfiguredNames() const override;
  void StoreNames(const std::vector<std::string>& names) override;
};

class DbuPspSysConfigExcludedDlg : public DbuPspSysConfigUnitsDlg {
public:
  explicit DbuPspSysConfigExcludedDlg(PspConfiguration& configuration);
  int PageId() const override { return 2; }

protected:
  std::vector<std::string> ConfiguredNames() const override;
  void StoreNames(const std::vector<std::string>& names) override;
};
