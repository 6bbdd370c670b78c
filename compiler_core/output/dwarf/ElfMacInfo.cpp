// ".debug_macinfo": the inclusion structure of the translation unit as DWARF 2 macro
// information (start and end of each file, line directives as vendor entries), interleaved
// with the module's macro records by line index. The macros themselves are not written.
#include <deque>

#include "compiler_core/diag/DiDebugRecords.h"
#include "compiler_core/diag/DiSourceLineSequence.h"
#include "compiler_core/output/dwarf/ElfLineInfoWriter.h"
#include "compiler_core/output/dwarf/OgKobinSourceLineSequence.h"

namespace {

enum Kind : uint8_t { kStartFile = 3, kEndFile = 4, kVendor = 255 };

struct Entry {
  uint32_t index;  // the line index at which it stands
  Kind kind;
  uint32_t line = 0;
  DiFile* file = nullptr;
  uint32_t newLine = 0;
};

// Numbers the entries' line indexes as the table-based sequence numbers its steps, except
// that a file always resumes after its inclusion line and an inclusion may go backwards.
class EntryBuilder final : public DiSourceLineSequence::Builder {
 public:
  explicit EntryBuilder(std::vector<Entry>& entries) : entries_(entries) {}

  void EnterFile(uint32_t line, uint32_t, DiFile* file) override {
    counter_ += frames_.empty() ? line : line - frames_.back().currentLine;
    entries_.push_back({counter_, kStartFile, line, file});
    frames_.push_back({file ? file->LineCount() : 0, 0, line + 1});
  }
  void LeaveFile() override {
    if (frames_.empty()) return;
    const Frame left = frames_.back();
    frames_.pop_back();
    counter_ += left.lastLine < left.currentLine ? 1 : left.lastLine - left.currentLine;
    entries_.push_back({counter_, kEndFile});
    if (!frames_.empty()) frames_.back().currentLine = left.resumeLine - 1;
  }
  void LineDirective(uint32_t line, DiFile* file, uint32_t newLine) override {
    if (frames_.empty()) return;
    Frame& top = frames_.back();
    counter_ += line - top.currentLine;
    entries_.push_back({counter_, kVendor, line, file, newLine});
    top.currentLine = newLine - 1;
    top.lastLine = file ? file->LineCount() : 0;
  }

 private:
  struct Frame {
    uint32_t lastLine;
    uint32_t currentLine;
    uint32_t resumeLine;
  };
  std::vector<Entry>& entries_;
  uint32_t counter_ = 1;
  std::deque<Frame> frames_;
};

class MacInfoGenerator final : public DiDebugStuffEnumerator {
 public:
  MacInfoGenerator(const DiSourceLineSequence* sequence, OgSourceFileMap& files, ElfSectionBytes& out)
      : files_(files), out_(out) {
    EntryBuilder builder(entries_);
    if (sequence) sequence->Replay(builder);
  }

  void Typedef(PaType*) override {}
  void DefineMacro(const std::string&, const std::string&, const std::string&, const DiSourceRange& range) override {
    WriteBefore(range.Start().Line());
  }
  void UndefineMacro(const std::string&, const DiSourceRange& range) override { WriteBefore(range.Start().Line()); }

  void WriteRest() { WriteBefore(UINT32_MAX, true); }

 private:
  void WriteBefore(uint32_t index, bool all = false) {
    for (; next_ < entries_.size() && (all || entries_[next_].index < index); ++next_) Write(entries_[next_]);
  }

  void Write(const Entry& entry) {
    const uint64_t file = entry.kind == kEndFile ? 0 : uint64_t(files_.NumberOf(entry.file)) + 1;
    switch (entry.kind) {
      case kStartFile:
        out_.PutByte(kStartFile);
        out_.PutULeb128(entry.line);
        out_.PutULeb128(file);
        break;
      case kEndFile:
        out_.PutByte(kEndFile);
        break;
      case kVendor:
        // The constant holds 24 bits of each line and 16 of the file; what does not fit is left out.
        if (entry.line >= (1u << 24) || entry.newLine >= (1u << 24) || file >= (1u << 16)) break;
        out_.PutByte(kVendor);
        out_.PutULeb128(file | uint64_t(entry.newLine) << 16 | uint64_t(entry.line) << 40);
        out_.PutCString("ZRN set_file");
        break;
    }
  }

  OgSourceFileMap& files_;
  ElfSectionBytes& out_;
  std::vector<Entry> entries_;
  size_t next_ = 0;
};

}  // namespace

void ElfLineInfoWriter::WriteMacInfo(ElfObject::Section section, const DiDebugStuffBasic* records) {
  OgSourceFileMap files;
  OgSourceDirectories directories;
  if (settings_.sequence) OgKobinNumberSourceFiles(*settings_.sequence, files, directories);
  MacInfoGenerator generator(settings_.sequence, files, section.Data());
  if (records) records->Enumerate(generator);
  generator.WriteRest();
  section.Data().PutByte(0);
}
