// The ".debug_line" units: the generic unit's file table, the rows of a code section taken
// from statement information, the section unit's header and its line program.
#include "compiler_core/output/dwarf/ElfLineInfoWriter.h"

#include <algorithm>
#include <numeric>

#include "compiler_core/diag/DiSourceLineSequence.h"
#include "compiler_core/output/dwarf/ElfLineSectionWriterImpl.h"
#include "compiler_core/output/dwarf/OgKobinSourceLineSequence.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

using Step = OgStatementInfo::Step;

// Turns statement positions into DWARF 2 line units. Rows and file numbers collect in the shared
// state of a section writer through DoStatementInfo and FileNumber; Finish then sorts the rows,
// encodes them with ElfWriteLineProgram and builds the header, whose file list is complete only by
// then. Program and header go to buffers of their own first, because the unit length in front of
// them needs both sizes. The generic unit uses the same header code but has no line program.
constexpr uint8_t kAdvancePc = 2, kAdvanceLine = 3, kSetFile = 4, kSetColumn = 5, kConstAddPc = 8;
constexpr int64_t kLineRange = 5;
// Special opcodes begin here. A reader expects one operand count for each opcode below it, so
// kStandardOpcodeLengths must have nine entries, for opcodes 1 to 9.
constexpr uint32_t kOpcodeBase = 10;
constexpr uint8_t kStandardOpcodeLengths[] = {0, 1, 1, 1, 1, 0, 0, 0, 0};

std::string DirectoryName(std::string directory, const ElfLineInfoWriter::Settings& settings) {
  if (settings.forwardSlashes) std::replace(directory.begin(), directory.end(), '\\', '/');
  if (settings.dropTrailingSeparator && !directory.empty() && (directory.back() == '/' || directory.back() == '\\'))
    directory.pop_back();
  return directory;
}

// Everything after the header length: the fixed fields, the directories and the files. The
// field DWARF calls a file's length holds its line count.
void WriteHeaderBody(ElfSectionBytes& out, uint32_t codeFactor, const OgSourceFileMap& files,
                     const OgSourceDirectories& directories, const ElfLineInfoWriter::Settings& settings) {
  out.PutByte(uint8_t(codeFactor));
  out.PutByte(1);  // default is_stmt
  out.PutByte(0);  // line base
  out.PutByte(uint8_t(kLineRange));
  out.PutByte(uint8_t(kOpcodeBase));
  for (uint8_t length : kStandardOpcodeLengths) out.PutByte(length);
  // A reader numbers the directories from 1 by their place in this list, so the map's numbers must
  // follow its iteration order.
  for (const auto& [directory, number] : directories) out.PutCString(DirectoryName(directory, settings));
  out.PutByte(0);
  for (DiFile* file : files.InNumberOrder()) {
    const OgSourcePathParts parts = OgSplitSourcePath(file->Name());
    out.PutCString(parts.name);
    // The lookup takes the directory as split from the path, not the text DirectoryName wrote, and
    // it must have been numbered beforehand. 0 stands for the compilation directory.
    out.PutULeb128(parts.directory.empty() ? 0 : directories.at(parts.directory));
    out.PutULeb128(uint64_t(file->Time()));
    out.PutULeb128(file->LineCount());
  }
  out.PutByte(0);
}

void AppendBytes(ElfSectionBytes& out, const ElfSectionBytes& bytes) {
  out.AppendBytes(bytes.Bytes().Data(), bytes.Size());
}

bool HasSpecial(int64_t lineAdvance, uint64_t addressAdvance) {
  return lineAdvance < kLineRange && addressAdvance < 256 &&
         lineAdvance + kLineRange * int64_t(addressAdvance) + kOpcodeBase <= 255;
}

uint8_t Special(int64_t lineAdvance, uint64_t addressAdvance) {
  return uint8_t(lineAdvance + kLineRange * int64_t(addressAdvance) + kOpcodeBase);
}

}  // namespace

void ElfWriteLineProgram(const std::vector<ElfLineInfoWriter::Row>& rows, uint32_t codeFactor, ElfSectionBytes& out) {
  ElfLineInfoWriter::Row state{0, 1, 1, 0};
  for (const ElfLineInfoWriter::Row& row : rows) {
    if (row.file != state.file) {
      out.PutByte(kSetFile);
      out.PutULeb128(row.file);
    }
    if (row.column != state.column) {
      out.PutByte(kSetColumn);
      out.PutULeb128(row.column);
    }
    int64_t line = int64_t(row.line) - int64_t(state.line);
    // With a line base of 0 no special opcode can step back, so the whole negative step goes here
    // and the special opcode adds 0.
    if (line < 0) {
      out.PutByte(kAdvanceLine);
      out.PutSLeb128(line);
      line = 0;
    } else if (line >= kLineRange) {
      out.PutByte(kAdvanceLine);
      // The special opcode carries the other 4 lines: an advance of 7 is written as 3 here and 4
      // there.
      out.PutSLeb128(line - (kLineRange - 1));
      line = kLineRange - 1;
    }
    // The difference is unsigned and would wrap if the rows were not sorted; a factor that does
    // not divide it would lose the remainder.
    const uint64_t address = (row.address - state.address) / codeFactor;
    constexpr uint64_t kConstAdvance = (255 - kOpcodeBase) / kLineRange;  // what const_add_pc adds
    if (HasSpecial(line, address)) {
      out.PutByte(Special(line, address));
    } else if (address >= kConstAdvance && HasSpecial(line, address - kConstAdvance)) {
      out.PutByte(kConstAddPc);
      out.PutByte(Special(line, address - kConstAdvance));
    } else {
      const uint64_t carried = line == 0 ? kConstAdvance : kConstAdvance - 1;
      out.PutByte(kAdvancePc);
      out.PutULeb128(address - carried);
      out.PutByte(Special(line, carried));
    }
    state = row;
  }
}

ElfLineInfoWriter::ElfLineInfoWriter(ElfObject& object, ElfOutputServices& output, const Settings& settings)
    : object_(object), output_(output), settings_(settings) {}

void ElfLineInfoWriter::WriteGenericLineTable(ElfObject::Section section, OgSourceFileMap& files) {
  OgSourceDirectories directories;
  if (settings_.sequence) OgKobinNumberSourceFiles(*settings_.sequence, files, directories);
  ElfSectionBytes header(object_.LittleEndian());
  WriteHeaderBody(header, 1, files, directories, settings_);
  ElfSectionBytes& data = section.Data();
  // The 6 counts the version and the header length field; the unit length does not count itself.
  data.PutU32(uint32_t(6 + header.Size()));
  data.PutU16(2);
  data.PutU32(uint32_t(header.Size()));
  AppendBytes(data, header);
  object_.Align(section, 0);
}

ElfLineInfoWriter::SectionWriter ElfLineInfoWriter::CreateSectionWriter(ElfObject::Section lineSection,
                                                                        ElfObject::Symbol* codeStart,
                                                                        ElfObject::Section vendorSection,
                                                                        const ElfExtraDebugInfoHelper& helper) {
  auto* impl = new SectionWriter::Impl(object_, output_, settings_, helper);
  impl->lineSection = lineSection;
  impl->vendorSection = vendorSection;
  impl->codeStart = codeStart;
  return SectionWriter(impl);
}

ElfLineInfoWriter::SectionWriter::SectionWriter(Impl* impl) : impl_(impl) {}
// A copy refers to the same Impl, so rows, file numbers and the finished flag are common to all
// copies. A default-constructed writer has no Impl and must be tested with operator bool before
// use.
ElfLineInfoWriter::SectionWriter::SectionWriter() = default;
ElfLineInfoWriter::SectionWriter::SectionWriter(const SectionWriter& other) = default;
ElfLineInfoWriter::SectionWriter& ElfLineInfoWriter::SectionWriter::operator=(const SectionWriter& other) = default;
ElfLineInfoWriter::SectionWriter::~SectionWriter() = default;

ElfObject::Section ElfLineInfoWriter::SectionWriter::LineSection() const { return impl_->lineSection; }
ElfObject::Section ElfLineInfoWriter::SectionWriter::VendorLineSection() const { return impl_->vendorSection; }

// Must be called before Finish: a file first seen later would get a number that the written table
// does not list.
uint32_t ElfLineInfoWriter::SectionWriter::FileNumber(DiFile* file) { return impl_->files.NumberOf(file) + 1; }

void ElfLineInfoWriter::SectionWriter::DoStatementInfo(uint32_t offset, const OgStatementInfo& info) {
  Impl& impl = *impl_;
  // One program holds the rows of every part: its factor must divide each part's own and
  // each part's place in the section.
  impl.codeFactor = std::gcd(impl.codeFactor, std::gcd(info.CodeFactor(), offset));
  for (const OgStatementInfo::Entry& entry : info.Entries()) {
    DiSourcePosition position;
    switch (entry.step.Kind()) {
      case Step::Statement:
      case Step::Assembly:
        position = entry.step.Range().Start();
        break;
      case Step::FuncBegin:
        position = entry.step.Range().End();
        break;
      // These steps give no row, but the vendor record still carries them, since it is made from
      // the whole statement information.
      case Step::ContinuationStmt:
      case Step::DirectCall:
      case Step::IndirectCall:
      case Step::InlinedCall:
      case Step::VirtualCall:
      case Step::PmfCall:
      case Step::Return:
      case Step::SourceOverlayGate:
        continue;
      default:
        FatalGeneralError("Unknown OgStatementInfo::Step");
    }
    // A position outside every file has no row to give.
    DiFile* file = position.File();
    if (position.IsNone() || !file) continue;
    impl.rows.push_back({offset + entry.offset, impl.files.NumberOf(file) + 1, position.LineNumber(), position.Column()});
  }
  if (impl.vendorSection) impl.AppendVendorRecord(offset, info);
}

void ElfLineInfoWriter::SectionWriter::Finish(uint32_t endOffset) {
  Impl& impl = *impl_;
  if (impl.finished) return;
  // Parts may arrive out of address order, while the program needs rising addresses. The stable
  // sort keeps rows of one address in the order they were added.
  std::stable_sort(impl.rows.begin(), impl.rows.end(), [](const Row& a, const Row& b) { return a.address < b.address; });
  const bool little = impl.object.LittleEndian();
  ElfSectionBytes program(little);
  // The end offset joins the factor so that the last advance divides exactly: factor 4 with end 10
  // gives 2. Without any statement information the factor is still 0, which must not become a
  // divisor.
  const uint32_t factor = impl.codeFactor == 0 ? 1 : std::gcd(impl.codeFactor, endOffset);
  ElfWriteLineProgram(impl.rows, factor, program);
  const uint32_t last = impl.rows.empty() ? 0 : impl.rows.back().address;
  if (endOffset != last) {
    program.PutByte(kAdvancePc);
    program.PutULeb128((endOffset - last) / factor);
  }
  for (uint8_t byte : {0, 1, 1}) program.PutByte(byte);  // DW_LNE_end_sequence

  // Directories are numbered only now, when every file that came in through rows or FileNumber is
  // in the map.
  OgSourceDirectories directories;
  OgKobinNumberSourceDirectories(impl.files, directories);
  ElfSectionBytes header(little);
  WriteHeaderBody(header, factor, impl.files, directories, impl.settings);

  ElfSectionBytes& data = impl.lineSection.Data();
  // The 7 is the set_address instruction below: three bytes of opcode and length, then four of
  // address.
  data.PutU32(uint32_t(2 + 4 + header.Size() + 7 + program.Size()));
  data.PutU16(2);
  data.PutU32(uint32_t(header.Size()));
  AppendBytes(data, header);
  for (uint8_t byte : {0, 5, 2}) data.PutByte(byte);  // DW_LNE_set_address
  // The relocation applies to the current position, so it has to come before the four zero bytes
  // it covers.
  impl.lineSection.AddRelocHere(impl.settings.addressRelocation, impl.codeStart, 0);
  data.PutU32(0);
  AppendBytes(data, program);
  impl.object.Align(impl.lineSection, 0);

  if (impl.vendorSection) impl.WriteVendorUnit();
  impl.finished = true;
}
