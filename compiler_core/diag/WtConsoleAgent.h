// The agent that speaks to an integrated development environment. At most one exists per
// process; while it lives the console asks it whether the user asked to stop.
#pragma once

#include <cstdint>
#include <string>

class WtConsoleAgent {
public:
  // Names the agent process-wide and arranges for " $$TOOL_EXIT" to end standard output.
  WtConsoleAgent();
  virtual ~WtConsoleAgent();
  WtConsoleAgent(const WtConsoleAgent&) = delete;
  WtConsoleAgent& operator=(const WtConsoleAgent&) = delete;

  static WtConsoleAgent* Current();

  // Optional texts (tag, path, text) are written only when not empty.
  virtual void Message(uint32_t type, const std::string& text, const std::string& tag, const std::string& path,
                       uint32_t line1, uint32_t column1, uint32_t line2, uint32_t column2) = 0;
  virtual void Comment(uint32_t type, const std::string& text, const std::string& tag, const std::string& path,
                       uint32_t line, uint32_t column) = 0;
  virtual void Dependency(const std::string& path) = 0;
  virtual void Output(const std::string& path) = 0;
  virtual void Include(const std::string& path) = 0;
  virtual bool StopRequested() = 0;
};
