// Loading a device description file and its register file into tables, and the
// queries the simulator driver makes of them.
#include "driver/framework/devicefile/DbuDdfHandler.h"

#include "driver/framework/DbuReports.h"
#include "driver/framework/MessageFormat.h"
#include "driver/framework/devicefile/DdfMemoryGrammar.h"
#include "driver/framework/devicefile/DdfText.h"
#include "driver/framework/util/GeStrings.h"
#include "driver/framework/xmldevice/XmlDeviceReader.h"

namespace {

// Fills a table of values, keyed by section and key, and a numbered list of register reset entries
// from a device description, then answers lookups from them without opening the files again. Load
// sets the order: it tells XML from plain text, reads the general values, finds the register file
// through those values, and only then makes separate passes for register definitions and reset
// entries. The flags it sets on the way decide what CheckDeviceFile and the reset lookup answer.
// The free functions at the end all work on one shared handler, so a setting made through one of
// them affects later calls of the others.
constexpr unsigned kDeviceFileMissing = 25675;
constexpr unsigned kUnableToContinue = 25676;
constexpr unsigned kRegisterFileMissing = 25677;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// An XML device description starts with "<" (a declaration or its root element) after an
// optional byte-order mark and blanks; a .ddf file never does, whatever either is named.
bool HoldsXml(const std::string& fileName) {
  DdfLineReader reader(fileName);
  for (std::string line; reader.Next(line);) {
    if (StartsWith(line, "\xEF\xBB\xBF")) line.erase(0, 3);
    const std::size_t first = line.find_first_not_of(" \t\r");
    // The first line that holds more than blanks decides, so a file is rarely read far; one with
    // blank lines only counts as not XML.
    if (first != std::string::npos) return line[first] == '<';
  }
  return false;
}

// Moves the reader past the line that is exactly header; false when there is none.
bool SeekSection(DdfLineReader& reader, const char* header) {
  std::string line;
  while (reader.Next(line)) {
    // The comparison is exact: a header with a trailing blank or a remark behind it is not found.
    if (line == header) return true;
  }
  return false;
}

// Reset entry fields: "[name] address size value".
bool ReadResetEntry(const std::vector<std::string>& words, bool named, DdfResetEntry& entry) {
  // Index of the address word. "P0 0x80 1 0xFF" is named, so first is 1 and four words are needed;
  // "0x80 1 0xFF" has first 0 and needs three.
  std::size_t first = named ? 1 : 0;
  if (words.size() != first + 3) return false;
  entry.name = named ? words[0] : std::string();
  return DdfReadHex(words[first], entry.address) && DdfReadDecimal(words[first + 1], entry.size) &&
         entry.size >= 1 && entry.size <= 4 && DdfReadHex(words[first + 2], entry.value);
}

}  // namespace

int DbuDdfHandler::Load(const std::string& fileName, bool report) {
  deviceFileName_ = fileName;
  // An empty name only replaces the stored name; the flags and tables keep what earlier loads
  // left.
  if (fileName.empty()) return 0;
  if (!DdfFileOpens(fileName)) {
    if (report) ReportWarning((MessageFormat(kDeviceFileMissing) % fileName).Str());
    // Remembered so that the session start can refuse a device that was named but is not there.
    loaded_ = true;
    present_ = false;
    return 0;
  }
  loaded_ = true;
  present_ = true;
  // A refusal left by an earlier file would otherwise still be shown by CheckDeviceFile for this
  // one.
  refusal_.clear();

  // The reader is chosen by what the file holds, not by its name.
  XmlDeviceReader& xml = GetXmlDeviceReader();
  const bool holdsXml = HoldsXml(fileName);
  if (holdsXml && !xml.IsEnabled()) {
    // Read as a .ddf file it would give a warning per line and no device at all.
    refusal_ = "The device description file: " + fileName +
               " is an XML device description, which this session does not read.";
    if (report) ReportWarning(refusal_);
    present_ = false;
    return 0;
  }
  if (xml.IsEnabled()) {
    if (holdsXml) {
      // An XML description also stands as its own register file. Its content goes to the XML
      // reader, so the passes below are not run for it.
      registerFileName_ = fileName;
      registerFileAvailable_ = true;
      xml.Load(fileName);
      return 0;
    }
    registerFileName_.clear();
    registerFileAvailable_ = false;
  }

  // This pass must come first, because FindRegisterFile looks up the [SfrInclude] entry it stores.
  ReadValues(fileName, nullptr);
  FindRegisterFile(report);
  if (registerFileAvailable_) {
    CountRegisters();
    // FindRegisterFile names the device file itself when there is no include. Without a single
    // register definition it does not count as a register file, and its reset entries are not read
    // either. A separate register file stays available even with a count of 0.
    if (registerCount_ == 0 && registerFileName_ == deviceFileName_) {
      registerFileName_.clear();
      registerFileAvailable_ = false;
    }
  }
  if (registerFileAvailable_) ReadResetEntries();
  static const std::string kInterruptList = "InterruptList";
  // The register file supplies the interrupt list only when the device file has no Interrupt0.
  // When both are the same file, the general pass has already read it.
  if (values_.count({kInterruptList, "Interrupt0"}) == 0 && registerFileAvailable_ &&
      registerFileName_ != deviceFileName_) {
    ReadValues(registerFileName_, &kInterruptList);
  }
  return 0;
}

// Stores "key = value" lines under the section they stand in, or only those of onlySection when it
// is given. Entries before the first header get an empty section name.
void DbuDdfHandler::ReadValues(const std::string& fileName, const std::string* onlySection) {
  DdfLineReader reader(fileName);
  std::string section;
  std::string line;
  while (reader.Next(line)) {
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      std::size_t close = line.find(']');
      if (close == std::string::npos) {
        // Without the closing bracket the section of the following entries is unknown, and they
        // would be stored under the wrong one.
        reader.Complain("section header without ']'; the rest of the file is not read");
        return;
      }
      section = line.substr(1, close - 1);
      continue;
    }
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      if (!IsBlank(line)) reader.Complain("neither a section, an entry nor a comment; ignored");
      continue;
    }
    // These sections have a line format of their own and are read by CountRegisters and
    // ReadResetEntries.
    if (section == "Sfr" || section == "SfrReset") continue;
    if (onlySection != nullptr && section != *onlySection) continue;
    // Splitting at the first '=' leaves later ones in the value, which memory descriptions need
    // for their key=value attributes.
    std::string key = line.substr(0, equals);
    std::string value = line.substr(equals + 1);
    GeTrim(key);
    GeTrim(value);
    // emplace keeps an existing entry, so the first of two equal keys stays, within a file as well
    // as across loads.
    values_.emplace(SectionKey(section, std::move(key)), std::move(value));
  }
}

void DbuDdfHandler::FindRegisterFile(bool report) {
  auto include = values_.find({"SfrInclude", "File"});
  // With no include, the device file is taken as the register file. It needs no opening test,
  // since Load has just made one.
  if (include == values_.end()) {
    registerFileName_ = deviceFileName_;
    registerFileAvailable_ = true;
    return;
  }
  const std::string& named = include->second;
  // An absolute name stands as written; a relative one is taken from the device file's folder.
  if (StartsWith(named, "/")) {
    registerFileName_ = named;
  } else {
    std::size_t slash = deviceFileName_.find_last_of("\\/");
    // The separator is kept: "/dev1/chip.ddf" with "chip.sfr" gives "/dev1/chip.sfr". A device
    // file name without a folder leaves the named file as it is.
    registerFileName_ = (slash == std::string::npos ? std::string() : deviceFileName_.substr(0, slash + 1)) + named;
  }
  registerFileAvailable_ = DdfFileOpens(registerFileName_);
  if (registerFileAvailable_) return;
  if (report) ReportWarning((MessageFormat(kRegisterFileMissing) % registerFileName_ % deviceFileName_).Str());
  // The name is cleared only after the warning has used it.
  registerFileName_.clear();
}

// The passes over the register file leave unreadable ends of the device file to
// the general pass, which reported them already.
void DbuDdfHandler::CountRegisters() {
  registerCount_ = 0;
  DdfLineReader reader(registerFileName_, registerFileName_ != deviceFileName_);
  if (!SeekSection(reader, "[Sfr]")) return;
  std::string line;
  while (reader.Next(line)) {
    if (line.empty() || line[0] == ';') continue;
    // The next header ends the count, so a second [Sfr] section further down is not looked at.
    if (line[0] == '[') return;
    if (!StartsWith(line, "sfr")) {
      // Registers counted before the bad line stay counted.
      reader.Complain("a register definition must begin with \"sfr\"; the rest of [Sfr] is not read");
      return;
    }
    ++registerCount_;
  }
}

void DbuDdfHandler::ReadResetEntries() {
  DdfLineReader reader(registerFileName_, registerFileName_ != deviceFileName_);
  if (!SeekSection(reader, "[SfrReset]")) return;
  std::string line;
  int32_t index = 0;
  bool named = false;
  while (reader.Next(line)) {
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') return;
    std::size_t equals = line.find('=');
    // Only the beginning of the key is tested; a number behind "Reset" has no effect on the
    // entry's index.
    if (!StartsWith(line, "Reset") || equals == std::string::npos) {
      reader.Complain("a reset entry must read \"Reset = [name] address size value\"; the rest of [SfrReset] is not read");
      return;
    }
    std::vector<std::string> words = DdfWords(line.substr(equals + 1));
    // The first entry decides for all: an address where a name would stand means no names.
    if (index == 0) named = !words.empty() && words[0][0] != '0' && words[0][0] != 'x';
    DdfResetEntry entry;
    if (!ReadResetEntry(words, named, entry)) {
      reader.Complain(named ? "a reset entry needs a name, a hexadecimal address, a size of 1 to 4 bytes and a "
                              "hexadecimal value; the rest of [SfrReset] is not read"
                            : "a reset entry needs a hexadecimal address, a size of 1 to 4 bytes and a hexadecimal "
                              "value; the rest of [SfrReset] is not read");
      return;
    }
    // Indexes run from 0 without gaps, because a bad entry ends the pass. A later load starts at 0
    // again, and entries already stored under an index stay.
    resetEntries_.emplace(index++, std::move(entry));
  }
}

bool DbuDdfHandler::GetValue(const std::string& section, const std::string& key, std::string& value) const {
  auto found = values_.find({section, key});
  // On a miss the caller's value is left as it was.
  if (found == values_.end()) return false;
  value = found->second;
  return true;
}

bool DbuDdfHandler::GetSfrReset(uint16_t index, DdfResetEntry& entry) const {
  if (!registerFileAvailable_) return false;
  auto found = resetEntries_.find(index);
  if (found == resetEntries_.end()) return false;
  entry = found->second;
  return true;
}

bool DbuDdfHandler::GetInterrupt(uint16_t index, std::string& text) const {
  return GetValue(interruptSection_, "Interrupt" + std::to_string(index), text);
}

bool DbuDdfHandler::GetMemory(int32_t index, DdfMemoryDescription& description, bool report) const {
  // The parser only adds attributes, so those of an earlier area would survive in a description
  // that is used again.
  description.attributes.clear();
  std::string value;
  if (!GetValue(memorySection_, "Memory" + std::to_string(index), value)) return false;
  // After a failed parse the description may be partly filled; the caller must go by the result.
  if (ParseDdfMemory(value, description)) return true;
  if (report) {
    ReportWarning("The memory information:   '" + value + "'\ndefined in the selected device description file: " +
                  deviceFileName_ +
                  "\nis illegal and will be ignored together with the remaining definitions.\nPlease correct the "
                  "syntax, see definition in the file.");
  }
  return false;
}

bool DbuDdfHandler::CheckDeviceFile() const {
  // loaded_ means that a file was named, not that it was read. A session that never named one
  // passes.
  if (!loaded_ || present_) return true;
  // This warning does not depend on the report flag given to Load. A refusal takes the place of
  // the text for a missing file.
  ReportWarning((refusal_.empty() ? (MessageFormat(kDeviceFileMissing) % deviceFileName_).Str() : refusal_) + " " +
                (MessageFormat(kUnableToContinue)).Str());
  return false;
}

DbuDdfHandler& GetDdfHandler() {
  static DbuDdfHandler handler;
  return handler;
}

int DdfLoad(const std::string& fileName, bool report) { return GetDdfHandler().Load(fileName, report); }
bool DdfIsLoaded() { return GetDdfHandler().IsLoaded(); }
bool DdfIsPresent() { return GetDdfHandler().IsPresent(); }
std::string DdfGetDeviceFileName() { return GetDdfHandler().GetDeviceFileName(); }
bool DdfHasRegisterFile() { return GetDdfHandler().HasRegisterFile(); }
std::string DdfGetRegisterFileName() { return GetDdfHandler().GetRegisterFileName(); }
void DdfSetExtraFlag(bool flag) { GetDdfHandler().SetExtraFlag(flag); }
bool DdfGetExtraFlag() { return GetDdfHandler().GetExtraFlag(); }
bool DdfGetValue(const std::string& section, const std::string& key, std::string& value) {
  return GetDdfHandler().GetValue(section, key, value);
}
bool DdfGetSfrReset(uint16_t index, DdfResetEntry& entry) { return GetDdfHandler().GetSfrReset(index, entry); }
bool DdfGetInterrupt(uint16_t index, std::string& text) { return GetDdfHandler().GetInterrupt(index, text); }
bool DdfGetMemory(int32_t index, DdfMemoryDescription& description, bool report) {
  return GetDdfHandler().GetMemory(index, description, report);
}
// Changes only where later lookups search; the values of other sections are already in the table,
// so no new load is needed.
void DdfSetInterruptSection(const std::string& section) { GetDdfHandler().SetInterruptSection(section); }
void DdfSetMemorySection(const std::string& section) { GetDdfHandler().SetMemorySection(section); }
bool DdfCheckDeviceFile() { return GetDdfHandler().CheckDeviceFile(); }
