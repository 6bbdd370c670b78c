// Reports of the ways a run can fail outside the console's own messages: exhausted memory,
// escaping exceptions and processor faults. The run wrapper makes at most one per run.
#pragma once

#include "platform/win32/StructuredException.h"

#include <string>

class ErrFun {
public:
  virtual ~ErrFun() = default;
  virtual void Report() = 0;
};

// The one instance lives in static storage, so that reporting exhausted memory allocates nothing.
class NoMoreMemory final : public ErrFun {
public:
  static NoMoreMemory& Instance();
  void Report() override;
};

class UnexpectedException final : public ErrFun {
public:
  void Report() override;
};

class UnexpectedStdException final : public ErrFun {
public:
  explicit UnexpectedStdException(std::string what) : what_(std::move(what)) {}
  void Report() override;

private:
  std::string what_;
};

class UnexpectedWindowsException final : public ErrFun {
public:
  explicit UnexpectedWindowsException(const win32::ExceptionRecord& record) : record_(record) {}
  void Report() override;
  // "Access violation (0xc0000005) at 0040123A (reading from address 0x0)" and the like.
  std::string Text() const;

private:
  win32::ExceptionRecord record_;
};
