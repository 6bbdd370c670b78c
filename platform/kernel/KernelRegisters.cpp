// Reading the register file of a device description.
#include "platform/kernel/KernelRegisters.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace platform::kernel {

namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

std::optional<uint32_t> Number(const std::string& text, int base) {
  uint32_t value = 0;
  const char* begin = text.data();
  if (base == 16 && (StartsWith(text, "0x") || StartsWith(text, "0X"))) begin += 2;
  auto [end, failed] = std::from_chars(begin, text.data() + text.size(), value, base);
  if (failed != std::errc() || end != text.data() + text.size() || begin == end) return std::nullopt;
  return value;
}

std::optional<std::string> Unquoted(const std::string& text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  return text.substr(1, text.size() - 2);
}

std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  std::istringstream in(text);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(Trim(field));
  return fields;
}

// The mask of "LOW" or "LOW-HIGH" in a register of `bits` bits.
std::optional<uint32_t> FieldMask(const std::string& range, int32_t bits) {
  const auto dash = range.find('-');
  const std::optional<uint32_t> low = Number(range.substr(0, dash), 10);
  const std::optional<uint32_t> high = dash == std::string::npos ? low : Number(range.substr(dash + 1), 10);
  if (!low || !high || *low > *high || *high >= static_cast<uint32_t>(bits)) return std::nullopt;
  const uint32_t width = *high - *low + 1;
  return (width == 32 ? ~0u : (1u << width) - 1) << *low;
}

// One register line; an empty text, or what is wrong with it.
std::string ReadRegister(const std::string& line, const std::vector<DkZoneInfo>& zones, RegisterRecord& out) {
  const auto equals = line.find('=');
  const std::vector<std::string> fields =
      equals == std::string::npos ? std::vector<std::string>{} : Fields(line.substr(equals + 1));
  if (fields.size() < 4 || Trim(line.substr(0, equals)) != "sfr")
    return "a register reads sfr = \"NAME\", \"ZONE\", ADDRESS, BYTES[, key=value...]";
  const std::optional<std::string> name = Unquoted(fields[0]);
  const std::optional<std::string> zone = Unquoted(fields[1]);
  const std::optional<uint32_t> address = Number(fields[2], 16);
  const std::optional<uint32_t> bytes = Number(fields[3], 10);
  if (!name || name->empty() || !zone) return "the register's name and zone are quoted texts";
  if (!address || !bytes || *bytes < 1 || *bytes > 4)
    return "register " + *name + ": a hexadecimal address and 1 to 4 bytes";
  const DkZoneInfo* found = nullptr;
  for (const DkZoneInfo& info : zones)
    if (info.name && *zone == info.name) found = &info;
  if (!found) return "register " + *name + ": no zone '" + *zone + "'";
  const uint32_t whole = *bytes == 4 ? ~0u : (1u << (*bytes * 8)) - 1;
  out = {*name, {found->id, 0, *address}, static_cast<int32_t>(*bytes * 8), whole};
  for (std::size_t i = 4; i < fields.size(); ++i) {
    if (!StartsWith(fields[i], "bitRange=")) continue;
    const std::optional<uint32_t> mask = FieldMask(fields[i].substr(9), out.bits);
    if (!mask) return "register " + *name + ": bitRange=LOW or LOW-HIGH within the register";
    out.mask = *mask;
  }
  return {};
}

// The register file a device description names, or the device file itself.
std::string RegisterFileOf(const std::string& device, std::ifstream& in) {
  bool inInclude = false;
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    if (StartsWith(line, "[")) {
      inInclude = line == "[SfrInclude]";
      continue;
    }
    const auto equals = line.find('=');
    if (!inInclude || equals == std::string::npos || Trim(line.substr(0, equals)) != "File") continue;
    const std::string named = Trim(line.substr(equals + 1));
    const auto slash = device.find_last_of('/');
    return StartsWith(named, "/") || slash == std::string::npos ? named : device.substr(0, slash + 1) + named;
  }
  return device;
}

}  // namespace

bool RegisterTables::LoadDeviceFile(const std::string& path, const std::vector<DkZoneInfo>& zones,
                                    std::string& error) {
  registers_.clear();
  std::ifstream device(path);
  if (!device) {
    error = "cannot read " + path;
    return false;
  }
  // What the file holds decides, not its name: an XML description read as a .ddf file
  // would give no registers and no word why.
  for (std::string first; std::getline(device, first);) {
    const std::size_t start = first.find_first_not_of(" \t\r");
    if (start == std::string::npos) continue;
    if (first.compare(start, 1, "<") == 0 || first.compare(start, 4, "\xEF\xBB\xBF<") == 0) {
      error = path + " is an XML device description; the debugger reads .ddf device descriptions";
      return false;
    }
    break;
  }
  device.clear();
  device.seekg(0);
  const std::string file = RegisterFileOf(path, device);
  std::ifstream in(file);
  if (!in) {
    error = "cannot read the register file " + file;
    return false;
  }
  bool inSfr = false;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    line = Trim(line);
    if (StartsWith(line, "[")) {
      inSfr = line == "[Sfr]";
      continue;
    }
    if (!inSfr || line.empty() || line[0] == ';') continue;
    RegisterRecord record;
    const std::string wrong = ReadRegister(line, zones, record);
    if (!wrong.empty()) {
      registers_.clear();
      error = file + ":" + std::to_string(lineNumber) + ": " + wrong;
      return false;
    }
    registers_[record.name] = std::move(record);
  }
  return true;
}

const RegisterRecord* RegisterTables::Find(const std::string& name) const {
  const auto found = registers_.find(name);
  return found == registers_.end() ? nullptr : &found->second;
}

}  // namespace platform::kernel
