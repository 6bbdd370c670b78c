// The download progress of the hardware drivers in GUI mode: a modeless dialog (template
// 4609) whose progress control (11008) runs from 0 to 100 over the file's byte range.
#pragma once

#include <cstdint>
#include <string>

class DpProgressBar {
public:
  static constexpr int kTemplate = 4609;
  static constexpr int kProgressControl = 11008;
  static constexpr int kFileText = 11009;

  // Shows the dialog, with the control's range 0 to 100.
  DpProgressBar();
  // Hides and destroys the dialog.
  ~DpProgressBar();
  DpProgressBar(const DpProgressBar&) = delete;
  DpProgressBar& operator=(const DpProgressBar&) = delete;

  void SetRange(uint32_t low, uint32_t high);
  // The value measured against the range, as a position of at most 100; an empty range
  // counts as done.
  void SetProgress(uint64_t value);
  void SetCaption(const std::string& text);
  void SetFileText(const std::string& text);
  // Fills the control when it is not full yet, and lets the window show it once.
  void Close();
  uint32_t Position() const { return position_; }

private:
  static constexpr uint32_t kBase = 0;
  static constexpr uint32_t kMaximum = 100;
  void Send(uint32_t position);

  uint32_t low_ = 0;
  uint32_t high_ = 0;
  uint32_t position_ = kBase;
};
