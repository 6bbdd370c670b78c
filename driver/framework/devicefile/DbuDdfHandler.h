// The reader of device description files (".ddf") and their I/O register
// description files (".sfr"): interrupt lines, memory areas, the program start
// address and the registers' reset values of the selected device. One handler
// per driver library, reached through the Ddf* functions below.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

// One [SfrReset] entry: write value, size bytes long, at address in memory zone 0.
struct DdfResetEntry {
  std::string name;  // empty when the file's entries carry no names
  uint32_t address = 0;
  uint32_t value = 0;
  uint32_t size = 0;
};

enum class DdfAccess : int32_t { ReadWrite = 0, Read = 1, Write = 2 };
enum class DdfBusWidth : int32_t { Bits8 = 0, Bits16 = 1, Bits32 = 2 };

// One memory area: "name zone start end access [key=value...] [n1 n2 [key=value...] n3 n4 width]".
struct DdfMemoryDescription {
  std::string name;  // areas whose name begins with "SFR" hold registers
  std::string zone;
  uint32_t start = 0;
  uint32_t end = 0;
  DdfAccess access = DdfAccess::ReadWrite;
  int32_t groupCount = 0;  // how many of the two optional number groups were read
  uint32_t numbers[4] = {0, 0, 0, 0};
  DdfBusWidth width = DdfBusWidth::Bits8;
  std::map<std::string, std::string> attributes;
};

class DbuDdfHandler {
public:
  DbuDdfHandler() = default;
  virtual ~DbuDdfHandler() = default;
  DbuDdfHandler(const DbuDdfHandler&) = delete;
  DbuDdfHandler& operator=(const DbuDdfHandler&) = delete;

  // Adds the file's entries to what earlier loads stored (first entries win).
  // With report, a missing device or register file is a warning; malformed
  // lines are always reported, with file and line. Answers 0.
  virtual int Load(const std::string& fileName, bool report);
  virtual bool IsLoaded() const { return loaded_; }
  virtual bool IsPresent() const { return present_; }
  virtual std::string GetDeviceFileName() const { return deviceFileName_; }
  virtual bool HasRegisterFile() const { return registerFileAvailable_; }
  virtual std::string GetRegisterFileName() const { return registerFileName_; }
  virtual void SetExtraFlag(bool flag) { extraFlag_ = flag; }
  virtual bool GetExtraFlag() const { return extraFlag_; }
  virtual bool GetValue(const std::string& section, const std::string& key, std::string& value) const;
  virtual bool GetSfrReset(uint16_t index, DdfResetEntry& entry) const;
  // Key "Interrupt" + index in the interrupt section: "Interrupt12", never "Interrupt012".
  virtual bool GetInterrupt(uint16_t index, std::string& text) const;
  // False when the key is missing or its description is not legal (with report, a warning).
  virtual bool GetMemory(int32_t index, DdfMemoryDescription& description, bool report) const;

  void SetInterruptSection(const std::string& section) { interruptSection_ = section; }
  void SetMemorySection(const std::string& section) { memorySection_ = section; }
  // False, with a warning, when the device description file last named could not be opened.
  bool CheckDeviceFile() const;

  int32_t GetRegisterCount() const { return registerCount_; }

private:
  using SectionKey = std::pair<std::string, std::string>;

  void ReadValues(const std::string& fileName, const std::string* onlySection);
  void FindRegisterFile(bool report);
  void CountRegisters();
  void ReadResetEntries();

  std::map<SectionKey, std::string> values_;
  std::string deviceFileName_;
  bool loaded_ = false;
  bool present_ = false;
  // Why a file that is there cannot be used; empty when it can.
  std::string refusal_;
  std::string registerFileName_;
  bool registerFileAvailable_ = false;
  bool extraFlag_ = false;
  int32_t registerCount_ = 0;
  std::string interruptSection_ = "InterruptList";
  std::string memorySection_ = "Memory";
  std::map<int32_t, DdfResetEntry> resetEntries_;
};

// The library's one handler, made on first use.
DbuDdfHandler& GetDdfHandler();

int DdfLoad(const std::string& fileName, bool report);
bool DdfIsLoaded();
bool DdfIsPresent();
std::string DdfGetDeviceFileName();
bool DdfHasRegisterFile();
std::string DdfGetRegisterFileName();
void DdfSetExtraFlag(bool flag);
bool DdfGetExtraFlag();
bool DdfGetValue(const std::string& section, const std::string& key, std::string& value);
bool DdfGetSfrReset(uint16_t index, DdfResetEntry& entry);
bool DdfGetInterrupt(uint16_t index, std::string& text);
bool DdfGetMemory(int32_t index, DdfMemoryDescription& description, bool report);
void DdfSetInterruptSection(const std::string& section);
void DdfSetMemorySection(const std::string& section);
bool DdfCheckDeviceFile();
