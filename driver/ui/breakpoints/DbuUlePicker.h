// "Enter Location": the user builds a location as a free expression, as an address in a
// memory zone, or as a source position, and gets its location text back once it checks out.
#pragma once

#include "platform/mfc/CDialog.h"

#include <string>

class DbuUlePicker : public CDialog {
public:
  enum Control {
    kExpressionKind = 11533,
    kAbsoluteKind = 11535,
    kSourceKind = 11537,
    kExpressionLabel = 11538,
    kExpression = 11539,
    kAddressLabel = 11540,
    kAddress = 11541,
    kZoneLabel = 11542,
    kZone = 11543,
    kFileLabel = 11544,
    kBrowse = 11546,
    kRowLabel = 11547,
    kRow = 11548,
    kColumnLabel = 11549,
    kColumn = 11550,
    kFile = 11551,
  };

  explicit DbuUlePicker(std::string initialText);
  // The location text built on OK.
  const std::string& Result() const { return result_; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(int id) override;
  bool OnHelpInfo() override;

private:
  // 0 expression, 1 absolute address, 2 source position.
  void ShowKind(int kind);
  // The location text of the kind's fields; false, after telling the user, when they do not
  // make one.
  bool BuildExpression();
  bool BuildAbsolute();
  bool BuildSource();
  // Shows the message and puts the focus on the field at fault.
  void Refuse(unsigned message, int control);

  std::string initialText_;
  std::string result_;
  UINT row_ = 1;
  UINT column_ = 1;
  std::string fileName_;
  std::string expressionText_;
  std::string addressText_;
  int kind_ = -1;
};

// Runs the picker on the location text; on OK the text becomes the picked one and the
// answer is true.
bool PickLocation(std::string& location);
