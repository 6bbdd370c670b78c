// Form items: each binds one control of a form window's template, or a group of consecutive
// controls, to one integer value behind a DpInfoProvider. An item shows the value on every
// refresh and writes the user's input back; a value the provider refuses gets the exclamation
// beep and the control shows the provider's value again.
#pragma once

#include "driver/sim/psp/window/DpInfoProvider.h"
#include "platform/mfc/CWnd.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class DpFormWindow;

class DpFormItem : public CCmdTarget {
public:
  // Takes the provider and registers with the window.
  DpFormItem(DpFormWindow& window, int controlId, DpInfoProvider* provider);

  virtual void EnableTimedRefresh();
  virtual void MarkChanged() { changed_ = true; }
  virtual void Refresh() {}
  virtual int GetValue();
  // Marks the window for update, then hands the value to the provider.
  virtual bool SetValue(int value);
  virtual void OnClicked(int) {}
  virtual void OnKillFocus(int) {}
  virtual void OnEnter(int) {}
  // At the window's initial update, when its controls exist.
  virtual void Attach();

  int ControlId() const { return controlId_; }
  bool Changed() const { return changed_; }
  // The control window; null before the window is created.
  CWnd* Control() const;

protected:
  DpFormWindow& Window() const { return window_; }
  // A refused write beeps.
  void WriteOrBeep(int value);

private:
  DpFormWindow& window_;
  int controlId_;
  std::unique_ptr<DpInfoProvider> provider_;
  bool changed_ = false;
};

class DpFormCheckBox : public DpFormItem {
public:
  DpFormCheckBox(DpFormWindow& window, int controlId, DpInfoProvider* provider);
  void Refresh() override;
  void OnClicked(int controlId) override;
};

// A momentary button: the value is 1 while it is held down and 0 when released.
class DpFormButton : public DpFormItem {
public:
  DpFormButton(DpFormWindow& window, int controlId, DpInfoProvider* provider);
  virtual void OnPress() { SetValue(1); }
  virtual void OnRelease() { SetValue(0); }
  void Attach() override;

private:
  class Button : public CWnd {
  public:
    explicit Button(DpFormButton& item) : item_(item) {}
    const AFX_MSGMAP* GetMessageMap() const override;

  private:
    void OnButtonDown(UINT, POINT);
    void OnButtonUp(UINT, POINT);
    DpFormButton& item_;
  };
  Button button_{*this};
};

// A numeric field in base 0 (decimal), 1 (octal) or 2 (hexadecimal); input is read in any base.
class DpFormEditBox : public DpFormItem {
public:
  DpFormEditBox(DpFormWindow& window, int controlId, DpInfoProvider* provider);
  void Refresh() override;
  void OnKillFocus(int controlId) override;
  void OnEnter(int controlId) override;
  virtual void SetText(const std::string& text);
  virtual void Parse(const std::string& text);
  void SetBase(int base) { base_ = base; }
  // Applied at the next refresh.
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

protected:
  // The text, then the read-only flag.
  void ShowText(const std::string& text);

private:
  std::string lastText_;
  int base_ = 2;
  bool readOnly_ = false;
};

// A read-only field that shows a value by its name.
class DpSymbolicFormEditBox : public DpFormEditBox {
public:
  DpSymbolicFormEditBox(DpFormWindow& window, int controlId, DpInfoProvider* provider);
  void Refresh() override;
  void AddSymbol(uint32_t value, const std::string& name) { symbols_[value] = name; }

private:
  std::map<uint32_t, std::string> symbols_;
};

// Consecutive controls of one dialog group; position i is the i-th control in group order.
class DpGroupFormItem : public DpFormItem {
public:
  DpGroupFormItem(DpFormWindow& window, int firstControlId, int count, DpInfoProvider* provider);
  void Attach() override;
  // 0 for an id outside the group.
  virtual int IndexOf(int controlId) const;
  int Count() const { return count_; }
  CWnd* ControlAt(int position) const;

protected:
  UINT IsChecked(int position) const;

private:
  std::vector<int> controlIds_;
  std::map<int, int> indexOf_;
  int count_;
};

// One check box per bit.
class DpFormCheckBoxGroup : public DpGroupFormItem {
public:
  using DpGroupFormItem::DpGroupFormItem;
  void Refresh() override;
  void OnClicked(int controlId) override;
};

// The value is the position of the chosen radio button.
class DpFormRadioGroup : public DpGroupFormItem {
public:
  using DpGroupFormItem::DpGroupFormItem;
  void Refresh() override;
  void OnClicked(int controlId) override;
};

// One edit control per bit, showing "1" or "0".
class DpFormBitsEditBox : public DpGroupFormItem {
public:
  DpFormBitsEditBox(DpFormWindow& window, int firstControlId, int count, DpInfoProvider* provider);
  void Attach() override;
  void Refresh() override;
  void OnKillFocus(int controlId) override;
  void OnEnter(int controlId) override;
  virtual void ParseBits();
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Sends the flag to every control of the group.
  void ApplyReadOnly();

private:
  std::vector<std::string> texts_;
  bool readOnly_ = false;
};

// A control the derived item paints itself.
class CDC;
class DpCustomDrawFormItem : public DpFormItem {
public:
  using DpFormItem::DpFormItem;
  void Refresh() override;
  void Attach() override;
  virtual void Draw(CDC* dc, const RECT& client, int value) = 0;

private:
  class CustomWnd : public CWnd {
  public:
    explicit CustomWnd(DpCustomDrawFormItem& item) : item_(item) {}
    const AFX_MSGMAP* GetMessageMap() const override;

  private:
    void OnPaint();
    DpCustomDrawFormItem& item_;
  };
  CustomWnd customWnd_{*this};
};
