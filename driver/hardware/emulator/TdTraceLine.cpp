#include "driver/hardware/emulator/TdTraceLine.h"

#include <sstream>

namespace {

// The numbers are followed by a few characters of their own before the next tab.
constexpr std::streamsize kAfterNumber = 10;

template <typename Number>
Number ReadTraceNumber(std::istringstream& in, std::ios_base& (*base)(std::ios_base&)) {
  Number value = 0;
  if (!(in >> base >> value)) {
    value = 0;
    in.clear();
  }
  in.ignore(kAfterNumber, '\t');
  return value;
}

void ReadTraceField(std::istringstream& in, std::string& field) {
  if (!std::getline(in, field, '\t'))
    field.clear();
}

}  // namespace

void ParseTraceLine(const std::string& line, TdTraceRecord& record, int64_t& pc, uint64_t& time) {
  std::istringstream in(line);
  in.ignore(1);
  ReadTraceField(in, record.fields[0]);
  pc = ReadTraceNumber<int64_t>(in, std::hex);
  for (int field = 1; field <= 11; ++field)
    ReadTraceField(in, record.fields[field]);
  in.ignore(2);
  time = ReadTraceNumber<uint64_t>(in, std::dec);
  for (int field = 12; field <= 16; ++field)
    ReadTraceField(in, record.fields[field]);
}

uint64_t GetLineTime(const std::string& line) {
  TdTraceRecord record;
  int64_t pc = 0;
  uint64_t time = 0;
  ParseTraceLine(line, record, pc, time);
  return time;
}

TdTraceElement::TdTraceElement(const std::string& line) {
  ParseTraceLine(line, record_, pc_, time_);
  isInstruction_ = record_.fields[1] == "Decoding start";
}

void TdTraceElement::FillCells(std::vector<std::string>& cells) const {
  const auto& f = record_.fields;
  std::ostringstream pc;
  pc << "0x" << std::hex << pc_;
  std::ostringstream time;
  time << static_cast<double>(time_) / kClock * 1000 << " ms";
  for (const std::string& cell : {f[0], f[1], pc.str(), f[6], f[7], f[8], f[9], f[10], f[11], time.str(), f[2], f[12],
                                  f[13], f[14], f[15], f[16]})
    cells.push_back(cell);
}
