// The configuration reader: one entry a line, each read on its own, so that a bad line
// is reported and skipped without touching the others.
#include "platform/vendordebug/VdConfig.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace vendordebug {

namespace {

// Names as the configuration file spells them. They are compared as whole words with case, and a
// kind that is not in this table cannot be asked for by text.
const std::pair<const char*, VdFaultKind> kConfigFaultNames[] = {
    {"connection-lost", VdFaultKind::ConnectionLost}, {"initio", VdFaultKind::InitIo},
    {"setconfig", VdFaultKind::SetConfig},             {"download-flip", VdFaultKind::DownloadFlip},
    {"download-write", VdFaultKind::DownloadWrite},   {"read-back", VdFaultKind::ReadBack},
    {"no-map", VdFaultKind::NoMap},                   {"map-remarks", VdFaultKind::MapRemarks},
    {"map-overcount", VdFaultKind::MapOvercount},     {"answer-forever", VdFaultKind::AnswerForever},
    {"refuse", VdFaultKind::Refuse},                  {"step-stays-running", VdFaultKind::StepStaysRunning},
    {"stop-ignored", VdFaultKind::StopIgnored},       {"status", VdFaultKind::Status},
    {"step-refused", VdFaultKind::StepRefused},       {"register-write-refused", VdFaultKind::RegisterWriteRefused},
};

// For these kinds the word after the fault's name is the argument, whatever it says, and leaving
// it out fails the entry. For the other kinds that word is already the first option.
bool ConfigFaultTakesArgument(VdFaultKind kind) {
  return kind == VdFaultKind::DownloadFlip || kind == VdFaultKind::DownloadWrite || kind == VdFaultKind::ReadBack ||
         kind == VdFaultKind::Refuse;
}

// The argument of Refuse is the start of a command and stays text; for the other three it must
// also read as a number.
bool ConfigFaultTakesAddress(VdFaultKind kind) { return ConfigFaultTakesArgument(kind) && kind != VdFaultKind::Refuse; }

// Words at blanks; a word in double quotes keeps its blanks. `rest` receives, per word,
// where the text after it starts.
std::vector<std::string> ConfigWords(const std::string& line, std::vector<std::size_t>& rest) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    // Only a quote at the start of a word counts. The closing quote ends the word at once, and two
    // quotes with nothing between them give an empty word.
    if (line[i] == '"') {
      std::size_t end = line.find('"', i + 1);
      if (end == std::string::npos) throw std::runtime_error("unterminated quotes");
      word = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(word);
    // Grows in step with the words, so rest[i] belongs to words[i]; ReadConfigFault cuts the
    // message out of the line with it.
    rest.push_back(i);
  }
  return words;
}

// Base 0 lets the prefix choose the notation: 0x246 gives 582, 010 is octal and gives 8.
uint64_t ConfigNumber(const std::string& word) {
  // strtoull would leave `end` on the terminator of an empty word, and the test below would take
  // that for a valid 0.
  if (word.empty()) throw std::runtime_error("missing number");
  char* end = nullptr;
  errno = 0;
  unsigned long long value = std::strtoull(word.c_str(), &end, 0);
  // Refuses left-over characters and overflow, which shows only in errno, hence the clearing
  // before the call. The minus needs its own test because strtoull accepts -1 and wraps it to the
  // largest value.
  if (*end || errno || word[0] == '-') throw std::runtime_error("not a number: " + word);
  return value;
}

bool ConfigSwitch(const std::string& word) {
  if (word == "on" || word == "1") return true;
  if (word == "off" || word == "0") return false;
  throw std::runtime_error("not on or off: " + word);
}

// With the line: fault refuse "trace start" after 2 code 5 message not now, the argument is "trace
// start", `after` is 2, the code 5 and the message "not now". The fault is returned only when the
// whole line was understood, so a throw adds nothing to the configuration.
VdFault ReadConfigFault(const std::string& line, const std::vector<std::string>& words,
                        const std::vector<std::size_t>& rest) {
  if (words.size() < 2) throw std::runtime_error("fault without a name");
  VdFault fault;
  bool known = false;
  for (const auto& [name, kind] : kConfigFaultNames)
    if (words[1] == name) fault.kind = kind, known = true;
  if (!known) throw std::runtime_error("unknown fault: " + words[1]);
  std::size_t i = 2;
  if (ConfigFaultTakesArgument(fault.kind)) {
    if (i >= words.size()) throw std::runtime_error("fault " + words[1] + " needs an argument");
    fault.argument = words[i++];
    if (ConfigFaultTakesAddress(fault.kind)) fault.address = ConfigNumber(fault.argument);
  }
  // Options come in any order and a repeated one replaces the earlier, so "always" undoes an
  // "after". An "after" or "code" without a following word ends in the unknown-word error.
  while (i < words.size()) {
    const std::string& word = words[i];
    if (word == "always") {
      fault.after = 0;
      ++i;
    } else if ((word == "after" || word == "code") && i + 1 < words.size()) {
      uint64_t value = ConfigNumber(words[i + 1]);
      if (word == "after") fault.after = value;
      else fault.code = static_cast<uint32_t>(value);
      i += 2;
    } else if (word == "message") {
      // Taken from the raw line instead of the words, so that quotes and repeated blanks inside
      // the message survive. It uses up the line, so options have to stand before it.
      std::size_t from = rest[i];
      while (from < line.size() && (line[from] == ' ' || line[from] == '\t')) ++from;
      fault.message = line.substr(from);
      break;
    } else {
      throw std::runtime_error("unknown word in fault: " + word);
    }
  }
  return fault;
}

// Each value is converted before it is assigned, so an entry that throws leaves `config` as it
// was. A repeated key replaces the earlier value, except that faults and unlisted parts add up.
void ReadConfigEntry(const std::string& line, VdConfig& config) {
  std::vector<std::size_t> rest;
  std::vector<std::string> words = ConfigWords(line, rest);
  if (words.empty()) return;
  const std::string& key = words[0];
  if (key == "fault") {
    config.faults.push_back(ReadConfigFault(line, words, rest));
    return;
  }
  if (words.size() != 2) throw std::runtime_error(key + " takes one value");
  const std::string& value = words[1];
  if (key == "version") config.version = static_cast<uint32_t>(ConfigNumber(value));
  else if (key == "download-support") config.downloadSupport = ConfigSwitch(value);
  else if (key == "flash-software-breaks") config.flashSoftwareBreaks = ConfigSwitch(value);
  else if (key == "throttle") config.throttle = ConfigNumber(value);
  else if (key == "latency") config.latencyMicros = static_cast<uint32_t>(ConfigNumber(value));
  else if (key == "journal") config.journalPath = value;
  else if (key == "unlisted-mcu") config.unlistedMcus.push_back(value);
  else if (key == "map-padding") {
    // The limit is tested on the 64-bit number; after narrowing, 0x100000005 would pass as 5.
    const uint64_t padding = ConfigNumber(value);
    if (padding > 10000) throw std::runtime_error("map-padding takes at most 10000");
    config.mapPadding = static_cast<uint32_t>(padding);
  }
  else throw std::runtime_error("unknown entry: " + key);
}

}  // namespace

std::vector<std::string> ParseConfig(const std::string& text, VdConfig& config) {
  std::vector<std::string> errors;
  std::istringstream in(text);
  std::string line;
  // The count is in the loop header so that skipped comment lines are numbered too and the errors
  // match the file.
  for (int number = 1; std::getline(in, line); ++number) {
    if (auto first = line.find_first_not_of(" \t"); first != std::string::npos && line[first] == '#') continue;
    // With CR LF line ends the carriage return would stick to the last word, and "throttle 5"
    // would be refused as not a number.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      ReadConfigEntry(line, config);
    } catch (const std::exception& e) {
      errors.push_back("line " + std::to_string(number) + ": " + e.what());
    }
  }
  return errors;
}

}  // namespace vendordebug
