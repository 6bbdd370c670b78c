// The option bytes editor: the target's option names with the values each may take, and
// their current settings, in a list where a right click offers an option's values and an
// integer option takes a typed number in place. OK gives back every setting as
// "NAME VALUE", changed or not.
#pragma once

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CListCtrl.h"

#include <map>
#include <string>
#include <vector>

namespace TdOptionBytes {

// Option name to value; entries of one name keep the order they came in.
using Values = std::multimap<std::string, std::string>;

// Appends the entries of "NAME:a,b,..." lines: every piece before a comma is an entry (an
// empty one too), the piece after the last comma only when it is not empty; a line
// without ":" is a name with one empty value.
void AddOptionLines(const std::vector<std::string>& lines, Values& into);

// What a typed value of an integer option must be: a decimal or 0x number of one byte.
// Anything else would go to the target as it was typed, and the mcuoption command reads
// blanks and line breaks as further words.
bool IsOptionByteNumber(const std::string& text);

class ListCtrl : public CListCtrl {
public:
  ListCtrl() = default;
  ~ListCtrl() override;

  Values& PossibleValues() { return possible_; }
  Values& CurrentValues() { return current_; }
  const Values& CurrentValues() const { return current_; }
  // One row per current value, the option's name in column 0 and the value in column 1;
  // both columns fit their texts.
  void ShowValues();

  void OnContextMenu(POINT point) override;
  void OnLButtonDown(UINT flags, POINT point) override;

protected:
  bool OnBeginLabelEdit(int row) override;
  bool OnEndLabelEdit(int row, const std::string* text) override;

private:
  bool IsIntegerOption(const std::string& name) const;
  // Every current value of the option gives way to the one value.
  void Replace(const std::string& name, const std::string& value);
  void StartEditing(int row, int column);

  HMENU menu_ = nullptr;
  int editRow_ = 0;
  // 0 while nothing is edited: the names in column 0 are never edited.
  int editColumn_ = 0;
  Values possible_;
  Values current_;
};

class Dialog : public CDialog {
public:
  // The list control's id in the template.
  static constexpr int kList = 1001;

  Dialog();
  void SetPossibleValues(const std::vector<std::string>& lines);
  void SetCurrentValues(const std::vector<std::string>& lines);
  void GetSettings(std::vector<std::string>& settings) const;
  const ListCtrl& List() const { return list_; }

protected:
  BOOL OnInitDialog() override;
  // A change of the read-out protection is confirmed first: No keeps the dialog open.
  void OnOK() override;
  bool OnHelpInfo() override;

private:
  ListCtrl list_;
  // The settings as the target answered them, to see what OK changes.
  Values shown_;
};

}  // namespace TdOptionBytes
