// The record protocol of the console program: every diagnostic and file notification is
// one self-contained line on standard output, in protocol version 1, 2 or 3.
#pragma once

#include "compiler_core/diag/WtConsoleAgent.h"

#include <memory>

class WtConsoleAgentExe : public WtConsoleAgent {
public:
  explicit WtConsoleAgentExe(unsigned version) : version_(version) {}

  // "--IDE", "--IDE2" or "--IDE3", compared exactly; anything else gives no agent.
  static std::unique_ptr<WtConsoleAgentExe> FromOption(const char* argument);

  unsigned Version() const { return version_; }

  void Message(uint32_t type, const std::string& text, const std::string& tag, const std::string& path,
               uint32_t line1, uint32_t column1, uint32_t line2, uint32_t column2) override;
  void Comment(uint32_t type, const std::string& text, const std::string& tag, const std::string& path,
               uint32_t line, uint32_t column) override;
  void Dependency(const std::string& path) override;
  void Output(const std::string& path) override;
  void Include(const std::string& path) override;
  bool StopRequested() override { return false; }

private:
  void FileRecord(const char* kindToken, const std::string& path);

  unsigned version_;
};
