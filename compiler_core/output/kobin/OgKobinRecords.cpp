// The KOBIN record writers and the module framing.
#include "compiler_core/output/kobin/OgKobinRecords.h"

#include <bit>
#include <ostream>

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/segments/OgSegmentConstants.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

constexpr uint32_t kNoVersion = 255;
constexpr uint32_t kNibbleLimit = 15;
// Written in place of a file index when a function has no usable position.
constexpr uint32_t kNoFile = 0xFFFF;

// A version of 255 is "none". The second and third must fit their four bits rather than spill
// into the neighbouring field; the first has the bits above the other two to itself.
uint32_t VersionNibble(uint32_t version, uint32_t limit) {
  // "None" is tested before the limit, because 255 would exceed the limit of 15 for the second and
  // third numbers. The result is 15 for the first number too, although that one has more than four
  // bits.
  if (version == kNoVersion) return kNibbleLimit;
  OgCheckFormatLimit(version, limit);
  return version;
}

uint32_t SegmentCode(uint32_t segmentType) {
  // The code is kept signed until the test, since a negative answer means that the type has no
  // code and the cast would turn it into a large number.
  const int32_t code = SegmentTypeToCode(segmentType);
  if (code < 0) FatalGeneralError("Unknown segment type (1)");
  return static_cast<uint32_t>(code);
}

// The common start of relocatable and common segment records. Both use the same tag, so the offset
// that the caller adds to the type code, 32 or 96, is what tells them apart.
void PutSegmentHead(uint8_t tag, uint32_t flags, uint32_t index, uint32_t typeCode, bool sized, ByteVector& out) {
  out.Push(tag);
  OgKobinPutU8(flags, out);
  OgKobinPutSized(index, sized, out);
  OgKobinPutU8(typeCode, out);
}

// The power of two as an exponent: 16 gives 4, and both 0 and 1 give 0. Zero needs its own case
// because countr_zero answers 32 for it, which is 0x20, the bit that marks REORDER in the segment
// flags.
uint32_t AlignmentBits(uint32_t alignment) { return alignment == 0 ? 0 : std::countr_zero(alignment); }

// Lines take 16 bits here, whereas OgKobinPutRange1 gives them 32.
void PutLines16(const OgKobinLines& lines, ByteVector& out) {
  OgKobinPutU16(lines.startLine, out);
  OgKobinPutU16(lines.startColumn, out);
  OgKobinPutU16(lines.endLine, out);
  OgKobinPutU16(lines.endColumn, out);
}

}  // namespace

void OgKobinPutModuleHeader(bool programModule, uint32_t targetByte, uint32_t languageByte, int64_t time,
                            std::string_view name, ByteVector& out) {
  OgKobinPutU8(programModule ? 1 : 0, out);
  OgKobinPutU8(10, out);
  OgKobinPutU8(targetByte, out);
  OgKobinPutU8(languageByte, out);
  OgKobinPutDate(time, out);
  OgKobinPutString8(name, out);
}

void OgKobinPutHeaderTrailer(ByteVector& out) {
  for (uint8_t byte : {uint8_t{kKobinHeaderTrailer}, uint8_t{10}, uint8_t{0}, uint8_t{6}, uint8_t{0}}) out.Push(byte);
}

void OgKobinPutModuleFlags(uint32_t flags, ByteVector& out) {
  out.Push(kKobinModuleFlags);
  OgKobinPutU16(flags, out);
}

void OgKobinPutToolVersion(uint32_t first, uint32_t second, uint32_t third, std::string_view text, ByteVector& out) {
  // Versions 3, 2, 1 give 0x321, and 3 with two absent numbers gives 0x3FF. The first number is
  // limited to 254, so the shifted value still fits the 16 bits written below.
  const uint32_t version = VersionNibble(first, kNoVersion - 1) << 8 | VersionNibble(second, kNibbleLimit) << 4 |
                           VersionNibble(third, kNibbleLimit);
  out.Push(kKobinToolVersion);
  OgKobinPutU16(version, out);
  OgKobinPutString8(text, out);
}

void OgKobinPutRuntimeAttribute(std::string_view key, std::string_view value, ByteVector& out) {
  out.Push(kKobinRuntimeAttribute);
  // The 8 stands for the two 32-bit length prefixes of the strings. A key of 3 characters and a
  // value of 4 give a length of 15.
  OgKobinPutU32(static_cast<uint32_t>(key.size() + value.size() + 8), out);
  OgKobinPutString32(key, out);
  OgKobinPutString32(value, out);
}

void OgKobinPutInformationText(std::string_view text, ByteVector& out) {
  if (text.empty()) return;
  out.Push(kKobinInformationText);
  OgKobinPutString8(text, out);
}

void OgKobinPutNops(int32_t setting, bool flag, ByteVector& out) {
  if (setting > 4) FatalGeneralError("Nops setting invalid");
  // Settings up to 1 give 0, and 2, 3 and 4 give 5, 9 and 13. All stay below 0x10, so adding the
  // flag never disturbs them: setting 4 with the flag is 29.
  const uint32_t value = setting <= 1 ? 0 : static_cast<uint32_t>(setting - 1) * 4 + 1;
  out.Push(kKobinNops);
  OgKobinPutU8(value + (flag ? 0x10 : 0), out);
}

void OgKobinPutSourceFile(uint32_t index, std::string_view path, int64_t modified, ByteVector& out) {
  out.Push(kKobinSourceFile);
  OgKobinPutU16(index, out);
  OgKobinPutString16(path, out);
  OgKobinPutDateTime(modified, out);
}

void OgKobinPutFileTable(const ByteVector& body, ByteVector& out) {
  out.Push(kKobinFileTable);
  OgKobinPutULeb128(body.Size(), out);
  out.AppendVector(body);
}

void OgKobinPutRelocSegment(uint32_t index, uint32_t segmentType, std::string_view name, uint32_t alignment,
                            int32_t order, bool root, bool sized, ByteVector& out) {
  // An exponent is at most 31, so it stays within the low five bits, clear of the flags. The top
  // bit marks a part that is not a root. Alignment 4 with SORT and no root gives 2 + 0x40 + 0x80 =
  // 0xC2.
  uint32_t flags = AlignmentBits(alignment) | (root ? 0 : 0x80);
  if (order == 1) flags |= 0x40;
  if (order == 2) flags |= 0x20;
  PutSegmentHead(kKobinSegment, flags, index, SegmentCode(segmentType) + 32, sized, out);
  OgKobinPutString8(name, out);
}

void OgKobinPutCommonSegment(uint32_t index, uint32_t segmentType, std::string_view name, uint32_t alignment,
                             bool root, bool sized, ByteVector& out) {
  // The same flags as for a relocatable segment, but without the two order bits.
  const uint32_t flags = AlignmentBits(alignment) | (root ? 0 : 0x80);
  PutSegmentHead(kKobinSegment, flags, index, SegmentCode(segmentType) + 96, sized, out);
  OgKobinPutString8(name, out);
}

void OgKobinPutAbsSegment(uint32_t index, uint32_t segmentType, std::string_view name, uint32_t address, bool root,
                          bool sized, ByteVector& out) {
  out.Push(kKobinAbsSegment);
  OgKobinPutSized(index, sized, out);
  // This record has no flags byte, so the root state is carried by the type code instead: 32 is
  // added for a root and 64 for any other part.
  OgKobinPutU8(SegmentCode(segmentType) + (root ? 32 : 64), out);
  OgKobinPutU32(address, out);
  OgKobinPutString8(name, out);
}

void OgKobinPutSegmentPosition(uint32_t index, uint32_t offset, bool sized, ByteVector& out) {
  out.Push(kKobinSegmentPosition);
  OgKobinPutSized(index, sized, out);
  OgKobinPutU32(offset, out);
}

void OgKobinPutModeChange(int32_t kind, ByteVector& out) {
  // Indexed by kind - 1. Kinds 1 to 4, 10 and 11 keep their number; the others move, for example 5
  // to 6, 9 to 5 and 12 to 14.
  static constexpr uint8_t kModes[] = {1, 2, 3, 4, 6, 7, 8, 9, 5, 10, 11, 14, 12, 13};
  // Guards the table index, and runs before the tag is pushed so that an unknown kind leaves no
  // partial record.
  if (kind < 1 || kind > 14) FatalGeneralError("Unknown asm mode change kind");
  out.Push(kKobinModeChange);
  out.Push(kModes[kind - 1]);
}

void OgKobinPutStatementFile(uint32_t fileIndex, ByteVector& out) {
  out.Push(kKobinStatementFile);
  OgKobinPutU16(fileIndex, out);
}

// Kinds 0 to 15 pass unchanged, 17 becomes 12, and 16 and 18 to 20 answer -1. Anything else,
// negative kinds included, stops.
int32_t OgKobinStatementKind(int32_t kind) {
  if (kind >= 0 && kind <= 15) return kind;
  if (kind == 17) return 12;  // a compound statement is described as an expression
  if (kind == 16 || (kind >= 18 && kind <= 20)) return -1;
  FatalGeneralError("KobinStmtKind: Unexpected statement kind");
}

bool OgKobinPutStatement(const OgKobinLines& lines, int32_t kind, ByteVector& out) {
  // The kind is mapped before anything is appended, so out is untouched when the answer is false.
  const int32_t mapped = OgKobinStatementKind(kind);
  if (mapped < 0) return false;
  out.Push(kKobinStatement);
  PutLines16(lines, out);
  OgKobinPutU8(static_cast<uint32_t>(mapped), out);
  return true;
}

void OgKobinPutCount(uint32_t count, ByteVector& out) {
  out.Push(kKobinCount);
  OgKobinPutU32(count, out);
}

void OgKobinPutFrameSize(uint32_t frameSegmentIndex, uint32_t size, bool staticOverlay, bool argument, bool sized,
                         ByteVector& out) {
  out.Push(kKobinFrameSize);
  OgKobinPutSized(frameSegmentIndex, sized, out);
  OgKobinPutU32(size, out);
  OgKobinPutU16((staticOverlay ? 0x02 : 0) | (argument ? 0x01 : 0), out);
}

void OgKobinPutCall(uint32_t caller, uint32_t callee, bool indirect, ByteVector& out) {
  out.Push(kKobinCall);
  OgKobinPutU16(caller, out);
  OgKobinPutU16(callee, out);
  OgKobinPutU16(indirect ? 1 : 0, out);
}

void OgKobinPutDefinedFunction(uint32_t number, int64_t fileIndex, uint32_t line, uint32_t flags, ByteVector& out) {
  const bool positioned = fileIndex >= 0 && line <= 0xFFFF;
  out.Push(kKobinDefinedFunction);
  OgKobinPutU16(number, out);
  OgKobinPutU16(positioned ? static_cast<uint32_t>(fileIndex) : kNoFile, out);
  OgKobinPutU16(positioned ? line : 0, out);
  OgKobinPutU32(flags, out);
  out.Push(0);
  out.Push(0);
}

void OgKobinPutExternalFunction(uint32_t number, uint32_t flags, ByteVector& out) {
  out.Push(kKobinExternalFunction);
  OgKobinPutU16(number, out);
  OgKobinPutU32(flags, out);
}

void OgKobinPutFunctionBegin(ByteVector& out) {
  out.Push(kKobinFunctionBegin);
  OgKobinPutU16(0, out);
}

void OgKobinPutFunctionBeginWithRange(std::string_view name, const OgKobinLines& lines, ByteVector& out) {
  out.Push(kKobinFunctionBeginWithRange);
  OgKobinPutString8(name, out);
  PutLines16(lines, out);
  OgKobinPutU16(0, out);
}

void OgKobinPutFunctionType(uint32_t typeIndex, ByteVector& out) {
  out.Push(kKobinFunctionType);
  OgKobinPutU32(typeIndex, out);
}

void OgKobinPutFunctionEnd(ByteVector& out) { out.Push(kKobinFunctionEnd); }

void OgKobinPutRange1(uint32_t fileIndex, const OgKobinLines& lines, ByteVector& out) {
  out.Push(kKobinRange1);
  OgKobinPutU16(fileIndex, out);
  OgKobinPutU32(lines.startLine, out);
  OgKobinPutU16(lines.startColumn, out);
  OgKobinPutU32(lines.endLine, out);
  OgKobinPutU16(lines.endColumn, out);
}

void OgKobinPutRange(const DiSourceRange& range, ByteVector& out) {
  // The length comes first and its LEB128 width depends on its value, so the range is encoded
  // apart and then appended.
  ByteVector body;
  OgKobinPutSourceRange(range, body);
  out.Push(kKobinRange);
  OgKobinPutULeb128(body.Size(), out);
  out.AppendVector(body);
}

void OgKobinPutSymbolAttributes(uint32_t a, uint32_t b, uint32_t c, ByteVector& out) {
  out.Push(kKobinSymbolAttributes);
  OgKobinPutU8(a, out);
  OgKobinPutU16(b, out);
  OgKobinPutU8(c, out);
}

void OgKobinPutLibraryRequirement(uint32_t kind, std::string_view name, std::string_view list, ByteVector& out) {
  // Built apart for the same reason as a source range: both strings vary in length, and the total
  // precedes them.
  ByteVector body;
  OgKobinPutU8(kind, body);
  OgKobinPutStringLeb(name, body);
  OgKobinPutStringLeb(list, body);
  out.Push(kKobinLibraryRequirement);
  OgKobinPutULeb128(body.Size(), out);
  out.AppendVector(body);
}

void OgKobinPutCallingConvention(uint32_t flags, const std::vector<bool>& registers, ByteVector& out) {
  // Rounds up to whole words: 32 registers take one word, 33 take two, and an empty list takes
  // none. The words start at zero, so the loop only has to set bits.
  std::vector<uint32_t> words((registers.size() + 31) / 32);
  for (size_t i = 0; i < registers.size(); ++i)
    if (registers[i]) words[i / 32] |= uint32_t{1} << (i % 32);
  ByteVector bits;
  OgKobinPutBitVector8(static_cast<uint32_t>(registers.size()), words.data(), bits);
  out.Push(kKobinCallingConvention);
  // The length covers the four bytes of flags and the encoded bit vector, but not its own two
  // bytes.
  OgKobinPutU16(static_cast<uint32_t>(4 + bits.Size()), out);
  OgKobinPutU32(flags, out);
  out.AppendVector(bits);
}

void OgKobinPutEnd(ByteVector& out) { out.Push(kKobinEnd); }

void OgKobinPutEndAbsolute(uint32_t address, ByteVector& out) {
  out.Push(kKobinEndAbsolute);
  // A fixed 16-bit zero at every level, whereas the ending in a segment has an index of varying
  // width in this place.
  OgKobinPutU16(0, out);
  OgKobinPutU32(address, out);
}

void OgKobinPutEndInSegment(uint32_t segmentIndex, uint32_t offset, bool sized, ByteVector& out) {
  out.Push(kKobinEndInSegment);
  OgKobinPutSized(segmentIndex, sized, out);
  OgKobinPutU32(offset, out);
}

uint16_t OgKobinWriteModule(const std::vector<const ByteVector*>& groups, const ByteVector& endRecord,
                            bool lastInFile, std::ostream& stream) {
  uint16_t checksum = 0;
  // Each call continues from the running checksum, so the groups must be written in the order
  // given and the result of one must feed the next.
  for (const ByteVector* group : groups) checksum = group->WriteToWithChecksum(stream, checksum);
  // Kept before the end record is added, so the answer does not depend on the entry point or on
  // the position of the module in the file.
  const uint16_t afterGroups = checksum;
  checksum = endRecord.WriteToWithChecksum(stream, checksum);
  // The trailer goes out through plain WriteTo, so neither the checksum bytes nor the closing 0xFF
  // enter the checksum.
  ByteVector trailer;
  OgKobinPutU16(checksum, trailer);
  if (lastInFile) trailer.Push(0xFF);
  trailer.WriteTo(stream);
  return afterGroups;
}
