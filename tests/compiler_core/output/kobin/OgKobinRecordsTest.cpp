// The KOBIN records against bytes worked out by hand from the format's tables, the fields that
// change width with the level, the mapped kinds and their stops, and the module framing.
#include "compiler_core/output/kobin/OgKobinRecords.h"

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/segments/OgSegmentConstants.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

using Put = std::function<void(ByteVector&)>;

ByteVector Bytes(const Put& put) {
  ByteVector out;
  put(out);
  return out;
}

ByteVector FromStream(const std::string& text) {
  ByteVector bytes;
  bytes.AppendString(text);
  return bytes;
}

constexpr uint32_t kCode = OgSegmentConstants::Code;
constexpr uint32_t kData = OgSegmentConstants::Data;

TEST(OgKobinRecords, RecordsHaveTheirTagsAndFields) {
  struct Case {
    const char* what;
    Put put;
    ByteVector bytes;
  };
  const Case cases[] = {
      {"relocatable segment, alignment 1, REORDER, NOROOT",
       [](ByteVector& out) { OgKobinPutRelocSegment(1, kCode, "CODE", 1, 2, false, false, out); },
       {0x4B, 0xA0, 0x00, 0x01, 0x21, 0x04, 'C', 'O', 'D', 'E'}},
      {"relocatable segment, alignment 4, SORT, root",
       [](ByteVector& out) { OgKobinPutRelocSegment(3, kData, "D", 4, 1, true, false, out); },
       {0x4B, 0x42, 0x00, 0x03, 0x22, 0x01, 'D'}},
      {"common segment: no order bits, type + 96",
       [](ByteVector& out) { OgKobinPutCommonSegment(2, kData, "C", 2, false, false, out); },
       {0x4B, 0x81, 0x00, 0x02, 0x62, 0x01, 'C'}},
      {"absolute segment, root", [](ByteVector& out) { OgKobinPutAbsSegment(2, kData, "ABS", 0x5000, true, false, out); },
       {0xC5, 0x00, 0x02, 0x22, 0x00, 0x00, 0x50, 0x00, 0x03, 'A', 'B', 'S'}},
      {"absolute segment, no root", [](ByteVector& out) { OgKobinPutAbsSegment(2, kData, "", 0, false, false, out); },
       {0xC5, 0x00, 0x02, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"segment position", [](ByteVector& out) { OgKobinPutSegmentPosition(1, 0, false, out); },
       {0xC7, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
      {"runtime attribute of a one-byte key and a two-byte value",
       [](ByteVector& out) { OgKobinPutRuntimeAttribute("k", "vv", out); },
       {0xC9, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x01, 'k', 0x00, 0x00, 0x00, 0x02, 'v', 'v'}},
      {"header trailer", [](ByteVector& out) { OgKobinPutHeaderTrailer(out); }, {0xBD, 0x0A, 0x00, 0x06, 0x00}},
      {"module flags", [](ByteVector& out) { OgKobinPutModuleFlags(0x25, out); }, {0x53, 0x00, 0x25}},
      {"no tool versions", [](ByteVector& out) { OgKobinPutToolVersion(255, 255, 255, "t", out); },
       {0x54, 0x0F, 0xFF, 0x01, 't'}},
      {"tool versions 1, 2, 3", [](ByteVector& out) { OgKobinPutToolVersion(1, 2, 3, "", out); },
       {0x54, 0x01, 0x23, 0x00}},
      {"first tool version above four bits, as the target sets it",
       [](ByteVector& out) { OgKobinPutToolVersion(56, 0, 0, "", out); }, {0x54, 0x38, 0x00, 0x00}},
      {"information text", [](ByteVector& out) { OgKobinPutInformationText("ab", out); }, {0xBB, 0x02, 'a', 'b'}},
      {"empty information text", [](ByteVector& out) { OgKobinPutInformationText("", out); }, {}},
      {"file table", [](ByteVector& out) { OgKobinPutFileTable(ByteVector{1, 2, 3}, out); }, {0xD6, 0x03, 1, 2, 3}},
      {"statement file", [](ByteVector& out) { OgKobinPutStatementFile(2, out); }, {0xBA, 0x00, 0x02}},
      {"statement", [](ByteVector& out) { OgKobinPutStatement({10, 1, 11, 2}, 9, out); },
       {0x47, 0x00, 0x0A, 0x00, 0x01, 0x00, 0x0B, 0x00, 0x02, 0x09}},
      {"compound statement as an expression", [](ByteVector& out) { OgKobinPutStatement({1, 1, 1, 1}, 17, out); },
       {0x47, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x0C}},
      {"block statement: no record", [](ByteVector& out) { EXPECT_FALSE(OgKobinPutStatement({}, 16, out)); }, {}},
      {"count", [](ByteVector& out) { OgKobinPutCount(2, out); }, {0xC4, 0, 0, 0, 2}},
      {"argument frame of a static overlay",
       [](ByteVector& out) { OgKobinPutFrameSize(4, 6, true, true, false, out); },
       {0xCA, 0x00, 0x04, 0, 0, 0, 6, 0x00, 0x03}},
      {"local frame", [](ByteVector& out) { OgKobinPutFrameSize(4, 6, false, false, false, out); },
       {0xCA, 0x00, 0x04, 0, 0, 0, 6, 0x00, 0x00}},
      {"indirect call", [](ByteVector& out) { OgKobinPutCall(3, 0, true, out); }, {0xCB, 0, 3, 0, 0, 0, 1}},
      {"defined function", [](ByteVector& out) { OgKobinPutDefinedFunction(1, 0, 12, 0x20000, out); },
       {0xB0, 0, 1, 0, 0, 0, 12, 0x00, 0x02, 0x00, 0x00, 0, 0}},
      {"defined function on a line beyond 65535",
       [](ByteVector& out) { OgKobinPutDefinedFunction(1, 0, 70000, 0, out); },
       {0xB0, 0, 1, 0xFF, 0xFF, 0x00, 0x00, 0, 0, 0, 0, 0, 0}},
      {"defined function without a position",
       [](ByteVector& out) { OgKobinPutDefinedFunction(1, -1, 5, 0, out); },
       {0xB0, 0, 1, 0xFF, 0xFF, 0x00, 0x00, 0, 0, 0, 0, 0, 0}},
      {"external function", [](ByteVector& out) { OgKobinPutExternalFunction(2, 1, out); }, {0xB1, 0, 2, 0, 0, 0, 1}},
      {"function begin", [](ByteVector& out) { OgKobinPutFunctionBegin(out); }, {0x48, 0, 0}},
      {"function begin with a range",
       [](ByteVector& out) { OgKobinPutFunctionBeginWithRange("f", {3, 1, 5, 2}, out); },
       {0x50, 0x01, 'f', 0, 3, 0, 1, 0, 5, 0, 2, 0, 0}},
      {"function type", [](ByteVector& out) { OgKobinPutFunctionType(0x101, out); }, {0xD0, 0, 0, 1, 1}},
      {"function end", [](ByteVector& out) { OgKobinPutFunctionEnd(out); }, {0x49}},
      {"range of level 1", [](ByteVector& out) { OgKobinPutRange1(1, {3, 1, 5, 2}, out); },
       {0xCF, 0, 1, 0, 0, 0, 3, 0, 1, 0, 0, 0, 5, 0, 2}},
      {"range of level 2", [](ByteVector& out) { OgKobinPutRange(DiSourceRange({3, 1, nullptr}, {5, 200, nullptr}), out); },
       {0xD7, 0x05, 3, 1, 2, 0xC8, 0x01}},
      {"symbol attributes", [](ByteVector& out) { OgKobinPutSymbolAttributes(1, 0x203, 4, out); },
       {0xBC, 1, 2, 3, 4}},
      {"library requirement", [](ByteVector& out) { OgKobinPutLibraryRequirement(1, "n", "unknown,a", out); },
       {0xE0, 0x0D, 1, 1, 'n', 9, 'u', 'n', 'k', 'n', 'o', 'w', 'n', ',', 'a'}},
      {"calling convention: the length counts the flags and the bits",
       [](ByteVector& out) { OgKobinPutCallingConvention(0x41, {true, false, true, true, true, true, true, true, true},
                                                          out); },
       {0xC3, 0x00, 0x07, 0, 0, 0, 0x41, 0x02, 0xBF, 0x80}},
      {"mode change 5", [](ByteVector& out) { OgKobinPutModeChange(5, out); }, {0xDE, 6}},
      {"mode change 12", [](ByteVector& out) { OgKobinPutModeChange(12, out); }, {0xDE, 14}},
      {"end without an entry", [](ByteVector& out) { OgKobinPutEnd(out); }, {0x3F}},
      {"end at an address", [](ByteVector& out) { OgKobinPutEndAbsolute(0x8000, out); }, {0x3D, 0, 0, 0, 0, 0x80, 0}},
      {"end in a segment", [](ByteVector& out) { OgKobinPutEndInSegment(1, 4, false, out); },
       {0xC8, 0, 1, 0, 0, 0, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(c.put), c.bytes) << c.what;
}

TEST(OgKobinRecords, SizedFieldsAreLeb128AtTheNewestLevel) {
  struct Case {
    uint32_t index;
    bool sized;
    ByteVector bytes;
  };
  const Case cases[] = {
      {100, true, {0xC7, 0x64, 0, 0, 0, 0}},
      {200, true, {0xC7, 0xC8, 0x01, 0, 0, 0, 0}},
      {100, false, {0xC7, 0x00, 0x64, 0, 0, 0, 0}},
      {200, false, {0xC7, 0x00, 0xC8, 0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Bytes([&](ByteVector& out) { OgKobinPutSegmentPosition(c.index, 0, c.sized, out); }), c.bytes)
        << c.index << " " << c.sized;
  // The same field in the declarations, the frame sizes and the end.
  EXPECT_EQ(Bytes([](ByteVector& out) { OgKobinPutRelocSegment(200, kCode, "", 0, 0, true, true, out); }),
            (ByteVector{0x4B, 0x00, 0xC8, 0x01, 0x21, 0x00}));
  EXPECT_EQ(Bytes([](ByteVector& out) { OgKobinPutAbsSegment(200, kCode, "", 0, true, true, out); }),
            (ByteVector{0xC5, 0xC8, 0x01, 0x21, 0, 0, 0, 0, 0x00}));
  EXPECT_EQ(Bytes([](ByteVector& out) { OgKobinPutFrameSize(100, 0, false, false, true, out); }),
            (ByteVector{0xCA, 0x64, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes([](ByteVector& out) { OgKobinPutEndInSegment(200, 0, true, out); }),
            (ByteVector{0xC8, 0xC8, 0x01, 0, 0, 0, 0}));
}

TEST(OgKobinRecords, NopsSettings) {
  const std::pair<int32_t, uint8_t> cases[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 5}, {3, 9}, {4, 13}};
  for (const auto& [setting, value] : cases) {
    EXPECT_EQ(Bytes([&](ByteVector& out) { OgKobinPutNops(setting, false, out); }), (ByteVector{0x52, value}))
        << setting;
    EXPECT_EQ(Bytes([&](ByteVector& out) { OgKobinPutNops(setting, true, out); }),
              (ByteVector{0x52, static_cast<uint8_t>(value + 0x10)}))
        << setting;
  }
}

TEST(OgKobinRecords, ASourceFileEndsWithItsModificationTime) {
  ByteVector expected{0xB9, 0x00, 0x01, 0x00, 0x03, 'a', '.', 'c'};
  expected.AppendVector(Bytes([](ByteVector& out) { OgKobinPutDateTime(86400 * 365, out); }));
  EXPECT_EQ(expected.Size(), 14u);
  EXPECT_EQ(Bytes([](ByteVector& out) { OgKobinPutSourceFile(1, "a.c", 86400 * 365, out); }), expected);
}

TEST(OgKobinRecords, StatementKindsThatHaveRecords) {
  const int32_t kept[] = {0, 1, 9, 15};
  for (int32_t kind : kept) EXPECT_EQ(OgKobinStatementKind(kind), kind);
  EXPECT_EQ(OgKobinStatementKind(17), 12);
  for (int32_t kind : {16, 18, 19, 20}) EXPECT_EQ(OgKobinStatementKind(kind), -1) << kind;
}

TEST(OgKobinRecords, ValuesBeyondTheirFieldsStop) {
  struct Case {
    const char* what;
    Put put;
    const char* report;
  };
  const Case cases[] = {
      {"second version above four bits", [](ByteVector& out) { OgKobinPutToolVersion(1, 16, 255, "", out); },
       "Object format limit exceeded (value 16 > 15)"},
      {"third version above four bits", [](ByteVector& out) { OgKobinPutToolVersion(1, 2, 16, "", out); },
       "Object format limit exceeded (value 16 > 15)"},
      {"nops 5", [](ByteVector& out) { OgKobinPutNops(5, false, out); }, "Nops setting invalid"},
      {"mode change 0", [](ByteVector& out) { OgKobinPutModeChange(0, out); }, "Unknown asm mode change kind"},
      {"mode change 15", [](ByteVector& out) { OgKobinPutModeChange(15, out); }, "Unknown asm mode change kind"},
      {"statement kind 21", [](ByteVector& out) { OgKobinPutStatement({}, 21, out); },
       "KobinStmtKind: Unexpected statement kind"},
      {"statement kind -1", [](ByteVector& out) { OgKobinPutStatement({}, -1, out); },
       "KobinStmtKind: Unexpected statement kind"},
      {"segment type beyond the table",
       [](ByteVector& out) { OgKobinPutRelocSegment(1, OgSegmentConstants::SegmentTypeCount, "", 0, 0, true, false, out); },
       "Unknown segment type (1)"},
      {"segment index 65536 at a 16-bit level",
       [](ByteVector& out) { OgKobinPutSegmentPosition(65536, 0, false, out); },
       "Object format limit exceeded (value 65536 > 65535)"},
      {"segment name of 256 bytes",
       [](ByteVector& out) { OgKobinPutRelocSegment(1, kCode, std::string(256, 'n'), 0, 0, true, false, out); },
       "Object format limit exceeded (value 256 > 255)"},
      {"statement line beyond 16 bits", [](ByteVector& out) { OgKobinPutStatement({65536, 1, 1, 1}, 1, out); },
       "Object format limit exceeded (value 65536 > 65535)"},
  };
  for (const Case& c : cases) {
    ByteVector out;
    EXPECT_NE(StopReport([&] { c.put(out); }).find(c.report), std::string::npos) << c.what;
  }
}

TEST(OgKobinRecords, TheModuleChecksumCoversTheEndRecordButNotTheLastByte) {
  const ByteVector header{1, 10, 4, 0x10};
  const ByteVector code{0xC7, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
  const ByteVector end = Bytes([](ByteVector& out) { OgKobinPutEnd(out); });
  for (bool last : {false, true}) {
    std::ostringstream stream;
    const uint16_t reported = OgKobinWriteModule({&header, &code}, end, last, stream);
    ByteVector module = header;
    module.AppendVector(code);
    EXPECT_EQ(reported, KobinChecksum(0, module.Data(), module.Size()));
    module.AppendVector(end);
    const uint16_t written = KobinChecksum(0, module.Data(), module.Size());
    module.Push(static_cast<uint8_t>(written >> 8));
    module.Push(static_cast<uint8_t>(written));
    if (last) module.Push(0xFF);
    EXPECT_EQ(FromStream(stream.str()), module) << last;
  }
}

}  // namespace
