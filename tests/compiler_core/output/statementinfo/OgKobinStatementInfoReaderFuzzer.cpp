// libFuzzer target: any bytes as KOBIN statement-information records, read, decoded (with
// and without position checks) and dumped, or as KOBIN location code, dumped in both modes.
// The readers may refuse the input with their fixed texts; a crash, a read past the input, a
// sanitizer report or a run that waits for input is a finding.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "compiler_core/diag/DiSourceLineSequence.h"
#include "compiler_core/output/cfi/OgKobinLocationExpr.h"
#include "compiler_core/output/statementinfo/OgKobinStatementInfoReader.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

struct Refused {};

[[noreturn]] void Refuse(const char*, const char*) { throw Refused{}; }

// Line index n is line n; index 7 lies beyond the files, so that checked decodes can fail.
class FuzzLines final : public DiSourceLineSequence {
 public:
  uint32_t Line(uint32_t index) const override { return index; }
  uint32_t ResumeColumn(uint32_t index) const override { return index % 3; }
  bool IsOutsideFiles(uint32_t index) const override { return index == 7; }
  bool IsStandardInput(uint32_t) const override { return false; }
  uint32_t Depth(uint32_t) const override { return 1; }
  DiFile* File(uint32_t) const override { return nullptr; }
  uint32_t RegionEnd(uint32_t) const override { return UINT32_MAX; }
  void Replay(Builder&) const override {}
};

void StatementInformation(const std::string& bytes) {
  std::istringstream in(bytes);
  OgKobinStatementInfoReader reader;
  const FuzzLines lines;
  const OgKobinStatementInfoA1::NullFromIndices indices;
  while (in.peek() != std::char_traits<char>::eof()) {
    std::optional<OgKobinStatementInfoA1> function = reader.ReadRecord(in);
    if (!function) continue;
    std::ostringstream dump;
    try {
      function->Decode(indices, &lines, true);
    } catch (const std::range_error&) {
    }
    function->Decode(indices, nullptr, false);
    function->Dump(dump, &lines);
  }
}

void LocationCode(const std::uint8_t* begin, const std::uint8_t* end) {
  for (bool kobinMode : {false, true}) {
    std::ostringstream dump;
    try {
      OgKobinLocationExpr::Dump(begin, end, dump, kobinMode);
    } catch (const std::runtime_error&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetFatalErrorReporter(Refuse);
  if (size == 0) return 0;
  try {
    if (data[0] & 1)
      LocationCode(data + 1, data + size);
    else
      StatementInformation(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  } catch (const Refused&) {
  }
  return 0;
}
