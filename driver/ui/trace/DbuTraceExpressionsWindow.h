// The "Trace Expressions" window as a flat list of the IDE framework: one row per trace
// expression (its text and its format's name) and a last row on which a new expression is
// typed. Editing a row's text changes the expression (an empty text removes it); the
// context menu moves, removes and formats the selected expression. Every change retitles
// the trace windows' columns; rows already traced keep the values they were given.
#pragma once

#include "platform/orvikcore/IfFlatListWindowProvider.h"

#include <cstdint>
#include <string>
#include <vector>

// What the window's tool strip asks of the list, whatever shows it.
class DbuTraceExprCommands {
public:
  virtual ~DbuTraceExprCommands() = default;
  virtual bool CanMove(bool up) = 0;
  virtual void Move(bool up) = 0;
};

class TraceExpressionsListWindow final : public IfFlatListWindowProvider, public DbuTraceExprCommands {
public:
  static constexpr int32_t kMoveUp = 200;
  static constexpr int32_t kMoveDown = 201;
  static constexpr int32_t kRemove = 202;
  // Formats 0 to 5 are kDefaultFormat to kDefaultFormat + 5.
  static constexpr int32_t kDefaultFormat = 203;
  // The framework's navigation keys that move the selected row down and up.
  static constexpr int32_t kKeyRowDown = 6;
  static constexpr int32_t kKeyRowUp = 7;

  void Detach() override { delete this; }
  bool GetHelpTag(std::string& tag) override;
  void GetListSpec(ListSpec& spec) override;
  int32_t GetColumns(std::vector<ListCell>& columns) override;
  void GetContextMenu(std::vector<MenuItem>& items) override;
  void HandleContextMenu(int32_t command) override;
  // Those keys move the selected expression with the selection.
  void KeyNavigate(int operation, int a, int b, int c) override;
  int64_t GetSelection() override { return selection_; }
  void SetSelection(int64_t row) override { selection_ = row; }

  // The expressions and the edit row.
  int GetRowCount() override;
  bool GetRowTexts(int64_t row, std::vector<std::wstring>& texts, std::vector<ListCellStyle>& styles) override;
  bool GetEditableString(int64_t row, int column, std::wstring& text) override;
  bool SetValue(int64_t row, int column, const std::wstring& text) override;

  bool CanMove(bool up) override;
  void Move(bool up) override;

private:
  // An expression's row, not the edit row.
  bool IsExpressionRow(int64_t row) const;
  void MoveUp();
  void MoveDown();
  void Remove();
  // The trace windows retitle their columns and the list re-reads every row.
  void Changed();

  int64_t selection_ = -1;
};

// The window's model factory, made once; registered with the IDE or the front end.
void RegisterTraceExpressionsWindow();
