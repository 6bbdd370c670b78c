// The interrupt log keeper: one per process at most, made when the GUI shows interrupt logs.
// It keeps the records a driver hands it and the names under which its windows show their
// log ids. Feeding it while none exists does nothing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One interrupt event: when, where the program was, which interrupt and what happened.
struct DbuInterruptLogRecord {
  uint64_t timeStamp = 0;
  uint32_t address = 0;
  uint16_t id = 0;
  uint8_t flag = 0;
  uint8_t level = 0;
};

class DbuInterruptLogKeeper {
public:
  // The process's keeper, or null.
  static DbuInterruptLogKeeper* Instance();
  static void Create();
  static void Delete();

  void AddRecord(const DbuInterruptLogRecord& record) { records_.push_back(record); }
  void RegisterName(int32_t id, const std::string& name) { names_[id] = name; }
  void Reset() { records_.clear(); }

  const std::vector<DbuInterruptLogRecord>& Records() const { return records_; }
  const std::map<int32_t, std::string>& Names() const { return names_; }

private:
  std::vector<DbuInterruptLogRecord> records_;
  std::map<int32_t, std::string> names_;
};

// The keeper's operations as drivers call them: nothing while no keeper exists.
void InterruptLogAddRecord(const DbuInterruptLogRecord& record);
void InterruptLogRegisterName(int32_t id, const std::string& name);
void InterruptLogReset();
