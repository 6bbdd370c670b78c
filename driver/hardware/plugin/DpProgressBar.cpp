// The progress dialog records what a person would see through the platform's journal.
#include "driver/hardware/plugin/DpProgressBar.h"

#include "platform/win32/CallJournal.h"

#include <algorithm>
#include <thread>

namespace {

void RecordProgress(const std::string& what) {
  platform::JournalRecord("dialog " + std::to_string(DpProgressBar::kTemplate) + ": " + what);
}

}  // namespace

DpProgressBar::DpProgressBar() { RecordProgress("shown"); }

DpProgressBar::~DpProgressBar() { RecordProgress("destroyed"); }

void DpProgressBar::SetRange(uint32_t low, uint32_t high) {
  low_ = low;
  high_ = high;
}

void DpProgressBar::SetProgress(uint64_t value) {
  const uint64_t span = high_ > low_ ? high_ - low_ : 0;
  const uint64_t position = span == 0 ? kMaximum : value * kMaximum / span + kBase;
  Send(static_cast<uint32_t>(std::min<uint64_t>(position, kMaximum)));
}

void DpProgressBar::SetCaption(const std::string& text) { RecordProgress("caption \"" + text + "\""); }

void DpProgressBar::SetFileText(const std::string& text) {
  RecordProgress("control " + std::to_string(kFileText) + " \"" + text + "\"");
}

void DpProgressBar::Close() {
  if (position_ < kMaximum) {
    Send(kMaximum);
    std::this_thread::yield();
  }
}

void DpProgressBar::Send(uint32_t position) {
  if (position == position_)
    return;
  position_ = position;
  RecordProgress("control " + std::to_string(kProgressControl) + " PBM_SETPOS " + std::to_string(position));
}
