// The records of a KOBIN module: one writer per record kind, each appending its tag and
// fields to a record group's byte vector, and the module's framing (groups in order, the
// end record, the checksum and the file's last byte). The writers take plain values; which
// record a module needs and where its values come from is the module writer's business.
// `sized` selects the width of the fields that change with the KOBIN level: false a 16-bit
// number, true an unsigned LEB128.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "compiler_core/output/encoding/ByteVector.h"

class DiSourceRange;

// A source range as file line numbers and columns.
struct OgKobinLines {
  uint32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
};

enum OgKobinTag : uint8_t {
  kKobinEndAbsolute = 61,
  kKobinEnd = 63,
  kKobinStatement = 71,
  kKobinFunctionBegin = 72,
  kKobinFunctionEnd = 73,
  kKobinType = 74,
  kKobinSegment = 75,
  kKobinDebugEntry = 78,
  kKobinTypeSize = 79,
  kKobinFunctionBeginWithRange = 80,
  kKobinNops = 82,
  kKobinModuleFlags = 83,
  kKobinToolVersion = 84,
  kKobinSymbol0 = 166,
  kKobinDefinedFunction = 176,
  kKobinExternalFunction = 177,
  kKobinSourceFile = 185,
  kKobinStatementFile = 186,
  kKobinInformationText = 187,
  kKobinSymbolAttributes = 188,
  kKobinHeaderTrailer = 189,
  kKobinDefaultMemoryAttributes = 193,
  kKobinCallingConvention = 195,
  kKobinCount = 196,
  kKobinAbsSegment = 197,
  kKobinMemoryAttribute = 198,
  kKobinSegmentPosition = 199,
  kKobinEndInSegment = 200,
  kKobinRuntimeAttribute = 201,
  kKobinFrameSize = 202,
  kKobinCall = 203,
  kKobinName = 205,
  kKobinSymbol = 206,
  kKobinRange1 = 207,
  kKobinFunctionType = 208,
  kKobinAttributeKeyword = 211,
  kKobinFileTable = 214,
  kKobinRange = 215,
  kKobinModeChange = 222,
  kKobinLibraryRequirement = 224,
};

// Module header and module attributes.
void OgKobinPutModuleHeader(bool programModule, uint32_t targetByte, uint32_t languageByte, int64_t time,
                            std::string_view name, ByteVector& out);
void OgKobinPutHeaderTrailer(ByteVector& out);
void OgKobinPutModuleFlags(uint32_t flags, ByteVector& out);
// Three version numbers: the first in bits 8 and up, the second and third in four bits each;
// 255 means none and is written as 15.
void OgKobinPutToolVersion(uint32_t first, uint32_t second, uint32_t third, std::string_view text, ByteVector& out);
void OgKobinPutRuntimeAttribute(std::string_view key, std::string_view value, ByteVector& out);
// Nothing for an empty text.
void OgKobinPutInformationText(std::string_view text, ByteVector& out);
// The nops setting 0 to 4; `flag` adds 0x10.
void OgKobinPutNops(int32_t setting, bool flag, ByteVector& out);

// Source files: one file of the older levels, or the whole file table of the newer.
void OgKobinPutSourceFile(uint32_t index, std::string_view path, int64_t modified, ByteVector& out);
void OgKobinPutFileTable(const ByteVector& body, ByteVector& out);

// Segments. `order` is 0 none, 1 SORT, 2 REORDER; `root` false for a part that is no root.
// An alignment is a power of two.
void OgKobinPutRelocSegment(uint32_t index, uint32_t segmentType, std::string_view name, uint32_t alignment,
                            int32_t order, bool root, bool sized, ByteVector& out);
void OgKobinPutCommonSegment(uint32_t index, uint32_t segmentType, std::string_view name, uint32_t alignment,
                             bool root, bool sized, ByteVector& out);
void OgKobinPutAbsSegment(uint32_t index, uint32_t segmentType, std::string_view name, uint32_t address, bool root,
                          bool sized, ByteVector& out);
void OgKobinPutSegmentPosition(uint32_t index, uint32_t offset, bool sized, ByteVector& out);
void OgKobinPutModeChange(int32_t kind, ByteVector& out);

// Statements of the older levels. The kind is mapped first; false when it has no record.
void OgKobinPutStatementFile(uint32_t fileIndex, ByteVector& out);
bool OgKobinPutStatement(const OgKobinLines& lines, int32_t kind, ByteVector& out);
// The record's statement kind, or -1 for a kind that gets no record.
int32_t OgKobinStatementKind(int32_t kind);

// Functions, frames and calls.
void OgKobinPutCount(uint32_t count, ByteVector& out);
// A frame size of an argument frame (true) or a local frame.
void OgKobinPutFrameSize(uint32_t frameSegmentIndex, uint32_t size, bool staticOverlay, bool argument, bool sized,
                         ByteVector& out);
void OgKobinPutCall(uint32_t caller, uint32_t callee, bool indirect, ByteVector& out);
// Lines above 65535 and a missing file (negative index) are written as no position.
void OgKobinPutDefinedFunction(uint32_t number, int64_t fileIndex, uint32_t line, uint32_t flags, ByteVector& out);
void OgKobinPutExternalFunction(uint32_t number, uint32_t flags, ByteVector& out);
void OgKobinPutFunctionBegin(ByteVector& out);
void OgKobinPutFunctionBeginWithRange(std::string_view name, const OgKobinLines& lines, ByteVector& out);
void OgKobinPutFunctionType(uint32_t typeIndex, ByteVector& out);
void OgKobinPutFunctionEnd(ByteVector& out);
void OgKobinPutRange1(uint32_t fileIndex, const OgKobinLines& lines, ByteVector& out);
void OgKobinPutRange(const DiSourceRange& range, ByteVector& out);
void OgKobinPutSymbolAttributes(uint32_t a, uint32_t b, uint32_t c, ByteVector& out);
// `kind` 0 provide, 1 default requirements.
void OgKobinPutLibraryRequirement(uint32_t kind, std::string_view name, std::string_view list, ByteVector& out);
// One bit per register, from register 0 on.
void OgKobinPutCallingConvention(uint32_t flags, const std::vector<bool>& registers, ByteVector& out);

// Module end: without an entry, at an absolute address, or in a segment.
void OgKobinPutEnd(ByteVector& out);
void OgKobinPutEndAbsolute(uint32_t address, ByteVector& out);
void OgKobinPutEndInSegment(uint32_t segmentIndex, uint32_t offset, bool sized, ByteVector& out);

// Writes the groups in order and then the end record, each byte fed to the checksum, the
// checksum after the end record and, for the last module of a file, the byte 0xFF outside
// it. Answers the checksum as it was after the groups.
uint16_t OgKobinWriteModule(const std::vector<const ByteVector*>& groups, const ByteVector& endRecord,
                            bool lastInFile, std::ostream& stream);
