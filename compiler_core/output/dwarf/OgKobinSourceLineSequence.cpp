// The source line sequence record: collecting and numbering files and directories, the file
// table, and the instructions replayed from the sequence.
#include "compiler_core/output/dwarf/OgKobinSourceLineSequence.h"

#include "compiler_core/diag/DiSourceLineSequence.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"

namespace {

// Every file the sequence names.
class FileCollector final : public DiSourceLineSequence::Builder {
 public:
  explicit FileCollector(OgSourceFileMap& files) : files_(files) {}
  void EnterFile(uint32_t, uint32_t, DiFile* file) override { files_.EnterWithZero(file); }
  void LeaveFile() override {}
  void LineDirective(uint32_t, DiFile* file, uint32_t) override { files_.EnterWithZero(file); }

 private:
  OgSourceFileMap& files_;
};

// One instruction per call.
class SeqInstr final : public DiSourceLineSequence::Builder {
 public:
  enum Opcode : std::uint8_t { kEnter = 1, kLeave = 2, kLineDirective = 3, kEnterResuming = 4 };

  SeqInstr(OgSourceFileMap& files, ByteVector& out) : files_(files), out_(out) {}

  void EnterFile(uint32_t line, uint32_t resumeColumn, DiFile* file) override {
    OgKobinPutU8(resumeColumn == 0 ? kEnter : kEnterResuming, out_);
    OgKobinPutULeb128(line, out_);
    if (resumeColumn != 0) OgKobinPutULeb128(resumeColumn, out_);
    OgKobinPutULeb128(files_.NumberOf(file), out_);
  }
  void LeaveFile() override { OgKobinPutU8(kLeave, out_); }
  void LineDirective(uint32_t line, DiFile* file, uint32_t newLine) override {
    OgKobinPutU8(kLineDirective, out_);
    OgKobinPutULeb128(line, out_);
    OgKobinPutULeb128(files_.NumberOf(file), out_);
    OgKobinPutULeb128(newLine, out_);
  }

 private:
  OgSourceFileMap& files_;
  ByteVector& out_;
};

}  // namespace

void OgKobinNumberSourceDirectories(const OgSourceFileMap& files, OgSourceDirectories& directories) {
  for (DiFile* file : files.InNumberOrder()) {
    const std::string directory = OgSplitSourcePath(file->Name()).directory;
    if (!directory.empty()) directories.emplace(directory, 0);
  }
  std::uint32_t number = 0;
  for (auto& [directory, value] : directories) value = ++number;
}

void OgKobinNumberSourceFiles(const DiSourceLineSequence& sequence, OgSourceFileMap& files,
                              OgSourceDirectories& directories) {
  FileCollector collector(files);
  sequence.Replay(collector);
  files.NumberByPath();
  OgKobinNumberSourceDirectories(files, directories);
}

void OgKobinWriteSourceLineSequence(const DiSourceLineSequence& sequence, ByteVector& records, OgSourceFileMap& files) {
  OgSourceDirectories directories;
  OgKobinNumberSourceFiles(sequence, files, directories);
  ByteVector payload;
  OgKobinPutULeb128(directories.size(), payload);
  for (const auto& [directory, number] : directories) OgKobinPutStringLeb(directory, payload);
  const std::vector<DiFile*> inOrder = files.InNumberOrder();
  OgKobinPutULeb128(inOrder.size(), payload);
  for (DiFile* file : inOrder) {
    const OgSourcePathParts parts = OgSplitSourcePath(file->Name());
    OgKobinPutULeb128(0, payload);
    OgKobinPutStringLeb(parts.name, payload);
    OgKobinPutULeb128(parts.directory.empty() ? 0 : directories.at(parts.directory), payload);
    OgKobinPutDateTime(file->Time(), payload);
    OgKobinPutULeb128(file->LineCount(), payload);
  }
  SeqInstr instructions(files, payload);
  sequence.Replay(instructions);
  OgKobinPutU8(kOgKobinSourceLineSequenceTag, records);
  OgKobinPutULeb128(payload.Size(), records);
  records.AppendVector(payload);
}
