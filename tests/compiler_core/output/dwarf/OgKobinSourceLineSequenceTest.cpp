// The KOBIN source line sequence record: file and directory numbering, the file table and the
// instructions of the inclusion structure.
#include "compiler_core/output/dwarf/OgKobinSourceLineSequence.h"

#include <gtest/gtest.h>

#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "tests/compiler_core/output/dwarf/DwarfTestSupport.h"

namespace {

using Bytes = SectionBytes;

// The entry of one file as the record lists it; the time goes through the date encoder.
Bytes FileEntry(const std::string& name, uint8_t directory, int64_t time, uint8_t lines) {
  ByteVector entry{0, uint8_t(name.size())};
  entry.AppendString(name);
  entry.Push(directory);
  OgKobinPutDateTime(time, entry);
  entry.Push(lines);
  return entry.Bytes();
}

Bytes Record(const std::vector<std::string>& directories, const std::vector<Bytes>& files, const Bytes& instructions) {
  Bytes payload{uint8_t(directories.size())};
  for (const std::string& directory : directories) {
    payload.push_back(uint8_t(directory.size()));
    payload.insert(payload.end(), directory.begin(), directory.end());
  }
  payload.push_back(uint8_t(files.size()));
  for (const Bytes& file : files) payload.insert(payload.end(), file.begin(), file.end());
  payload.insert(payload.end(), instructions.begin(), instructions.end());
  // The header goes in front of the payload: gcc 12 takes an insert after a two-byte
  // list-initialised vector for a write past its end.
  payload.insert(payload.begin(), {214, uint8_t(payload.size())});
  return payload;
}

Bytes Written(const DiSourceLineSequence& sequence, OgSourceFileMap& files) {
  ByteVector records;
  OgKobinWriteSourceLineSequence(sequence, records, files);
  return records.Bytes();
}

TEST(KobinLineRecord, AnIncludedFileInASubdirectory) {
  GeRcPtr<DiFile> primary = SourceFile("m.c", 10, 100), header = SourceFile("inc/h.h", 5, 200);
  OgSourceLineSequence sequence;
  {
    OgSourceLineSequence::Builder builder(sequence);
    builder.EnterFile(0, 0, primary.Get());
    builder.EnterFile(3, 0, header.Get());
    builder.LeaveFile();
    builder.LeaveFile();
  }
  OgSourceFileMap files;
  EXPECT_EQ(Written(sequence, files),
            Record({"inc/"}, {FileEntry("h.h", 1, 200, 5), FileEntry("m.c", 0, 100, 10)},
                   {0x01, 0x00, 0x01, 0x01, 0x03, 0x00, 0x02, 0x02}));
  EXPECT_EQ(files.NumberOf(header.Get()), 0u);
  EXPECT_EQ(files.NumberOf(primary.Get()), 1u);
}

TEST(KobinLineRecord, FilesOfTheMapAloneAreListedAndAnEmptySequenceHasNoInstructions) {
  GeRcPtr<DiFile> known = SourceFile("z.c", 1);
  OgSourceFileMap files;
  files.NumberOf(known.Get());
  EXPECT_EQ(Written(OgSourceLineSequence(), files), Record({}, {FileEntry("z.c", 0, 0, 1)}, {}));
}

TEST(KobinLineRecord, PathsSplitAtTheirLastSeparatorOfEitherKind) {
  // Equal directories share a number; case makes a difference; a path ending in a separator
  // has an empty name; a resume column is written between the line and the file.
  GeRcPtr<DiFile> a = SourceFile("d\\a.c", 1), b = SourceFile("d\\b.c", 1), upper = SourceFile("D\\a.c", 1),
                  empty = SourceFile("x/", 1), bare = SourceFile("n.c", 4);
  OgSourceLineSequence sequence;
  {
    OgSourceLineSequence::Builder builder(sequence);
    builder.EnterFile(0, 0, bare.Get());
    for (DiFile* file : {a.Get(), b.Get(), upper.Get()}) {
      builder.EnterFile(1, 0, file);
      builder.LeaveFile();
    }
    builder.EnterFile(2, 9, empty.Get());
    builder.LeaveFile();
    builder.LeaveFile();
  }
  OgSourceFileMap files;
  // Path order: "D\a.c" < "d\a.c" < "d\b.c" < "n.c" < "x/"; directories "D\" 1, "d\" 2, "x/" 3.
  EXPECT_EQ(Written(sequence, files),
            Record({"D\\", "d\\", "x/"},
                   {FileEntry("a.c", 1, 0, 1), FileEntry("a.c", 2, 0, 1), FileEntry("b.c", 2, 0, 1),
                    FileEntry("n.c", 0, 0, 4), FileEntry("", 3, 0, 1)},
                   {0x01, 0x00, 0x03, 0x01, 0x01, 0x01, 0x02, 0x01, 0x01, 0x02, 0x02, 0x01, 0x01, 0x00, 0x02,
                    0x04, 0x02, 0x09, 0x04, 0x02, 0x02}));
}

}  // namespace
