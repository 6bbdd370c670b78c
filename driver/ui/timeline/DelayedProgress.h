// The progress of a long operation, shown only when the operation lasts: in GUI mode the
// progress dialog (template 5132, without Cancel) appears once the delay has passed, its
// bar (control 11608, 0 to 1000 permille) moves at most every 500 ms, and it closes when
// the report goes. Outside GUI mode nothing is shown. What a person would see is recorded
// in the platform's journal.
#pragma once

#include <cstdint>
#include <string>

class DelayedProgress {
public:
  static constexpr int kTemplate = 5132;
  static constexpr int kProgressControl = 11608;

  // The report becomes its thread's current one until it goes; only every
  // `stepEvery`-th update is looked at.
  DelayedProgress(std::string text, uint64_t from, uint64_t to, uint32_t delaySeconds, uint64_t stepEvery);
  ~DelayedProgress();
  DelayedProgress(const DelayedProgress&) = delete;
  DelayedProgress& operator=(const DelayedProgress&) = delete;

  // Moves the calling thread's current report to `position`; whether the user cancelled,
  // which never happens: the dialog offers no Cancel.
  static bool Update(uint64_t position);

private:
  void Step(uint64_t position);
  void Record(const std::string& what) const;

  bool guiMode_;
  bool shown_ = false;
  uint64_t lastClock_;
  uint64_t callCount_ = 0;
  uint64_t from_;
  uint64_t to_;
  uint64_t stepEvery_;
  uint64_t delayMs_;
  std::string text_;
  DelayedProgress* previous_;
};
