// The target's I/O registers as the kernel knows them by name: each a place, a size in
// bits and the mask of its bit field, read from the register file of the device
// description the debugger was given.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform::kernel {

struct RegisterRecord {
  std::string name;
  DkKernelLocation location;
  int32_t bits;
  uint32_t mask;  // the bits of the register's field; all of them for a whole register
};

class RegisterTables {
public:
  // Reads the [Sfr] section of the register file that the device description names
  // ([SfrInclude] File, a relative name taken from the device file's folder), or of the
  // device file itself when it names none. A line reads
  //   sfr = "NAME", "ZONE", ADDRESS, BYTES[, key=value...]
  // with the bit field as bitRange=LOW or bitRange=LOW-HIGH. False and an error text
  // naming the file and line when a file cannot be read, a zone is unknown or a line is
  // malformed. Replaces the registers known before.
  bool LoadDeviceFile(const std::string& path, const std::vector<DkZoneInfo>& zones, std::string& error);
  void Clear() { registers_.clear(); }

  const RegisterRecord* Find(const std::string& name) const;
  std::size_t Count() const { return registers_.size(); }

private:
  std::map<std::string, RegisterRecord> registers_;
};

}  // namespace platform::kernel
