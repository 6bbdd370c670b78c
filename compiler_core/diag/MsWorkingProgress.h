// The progress reporter for tools with long operations: one line per event on standard
// output. The compiler's own stages do not report progress.
#pragma once

#include <cstdint>
#include <string>

class MsWorkingProgress {
public:
  virtual ~MsWorkingProgress() = default;
  virtual void StartProgress(int64_t length, const std::string& text) = 0;
  virtual void ReportProgress(int64_t length, const std::string& text) = 0;
  virtual void EndProgress(const std::string& status) = 0;
};

class MsWorkingProgressConcrete final : public MsWorkingProgress {
public:
  void StartProgress(int64_t length, const std::string& text) override;
  void ReportProgress(int64_t length, const std::string& text) override;
  void EndProgress(const std::string& status) override;
};
