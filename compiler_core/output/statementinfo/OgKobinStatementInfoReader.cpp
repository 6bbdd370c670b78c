// Reading the COMMON and function blocks of KOBIN statement information.
#include "compiler_core/output/statementinfo/OgKobinStatementInfoReader.h"

#include <istream>

#include "compiler_core/output/encoding/KbByteCursor.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

constexpr char kEndsEarly[] = "Statement info record ends early";
// A COMMON id may run this far ahead of the blocks seen: ids are dense in what the writers
// produce, and a wild id must not make the table grow without end.
constexpr std::uint64_t kCommonIdMargin = 256;
// The payload of a record from a stream that cannot tell its size is read in pieces of this
// size, so that a length the stream does not back is never allocated.
constexpr std::size_t kReadPiece = 4096;

// Stops when a stream that knows its size holds fewer bytes than the record claims.
void CheckLeft(std::istream& in, std::uint64_t length) {
  const std::istream::pos_type here = in.tellg();
  if (here == std::istream::pos_type(-1)) return;
  in.seekg(0, std::ios::end);
  const std::istream::pos_type end = in.tellg();
  in.seekg(here);
  if (end != std::istream::pos_type(-1) && std::uint64_t(end - here) < length) FatalGeneralError(kEndsEarly);
}

std::uint64_t StreamULeb128(std::istream& in) {
  std::uint64_t value = 0;
  unsigned bits = 0;
  int byte;
  do {
    byte = in.get();
    if (byte == std::char_traits<char>::eof()) FatalGeneralError(kEndsEarly);
    if (bits < 64) value |= std::uint64_t(byte & 0x7F) << bits;
    bits += 7;
  } while (byte & 0x80);
  return value;
}

}  // namespace

const OgKobinStatementInfoCommon& OgKobinStatementInfoCommon::Default() {
  static const OgKobinStatementInfoCommon common;
  return common;
}

std::uint32_t OgKobinStatementInfoCommon::MaxSpecialAdvance() const {
  return (65535 - std::uint32_t{opcodeBase} * 256) / lineRange / startColumnRange / endColumnRange;
}

std::optional<OgKobinStatementInfoA1> OgKobinStatementInfoReader::ReadRecord(std::istream& in) {
  const std::uint64_t length = StreamULeb128(in);
  CheckLeft(in, length);
  std::vector<std::uint8_t> payload;
  while (payload.size() < length) {
    const std::size_t piece = std::size_t(std::min<std::uint64_t>(kReadPiece, length - payload.size()));
    const std::size_t had = payload.size();
    payload.resize(had + piece);
    in.read(reinterpret_cast<char*>(payload.data() + had), std::streamsize(piece));
    if (std::size_t(in.gcount()) != piece) FatalGeneralError(kEndsEarly);
  }
  return ReadPayload(payload);
}

std::optional<OgKobinStatementInfoA1> OgKobinStatementInfoReader::ReadPayload(const std::vector<std::uint8_t>& payload) {
  KbByteCursor in(payload.data(), payload.data() + payload.size(), kEndsEarly);
  switch (in.Byte()) {
    case 1:
      ReadCommon(in);
      return std::nullopt;
    case 2:
      return ReadFunction(in);
    default:
      FatalGeneralError("Unknown statement info sub tag");
  }
}

void OgKobinStatementInfoReader::ReadCommon(KbByteCursor& in) {
  const std::uint64_t id = in.ULeb128();
  std::uint64_t seen = 0;
  for (const auto& known : commons_) seen += known ? 1 : 0;
  if (id > seen + kCommonIdMargin) FatalGeneralErrorF("Statement info COMMON id %llu out of range", (unsigned long long)id);
  auto common = GeRcPtr<OgKobinStatementInfoCommon>(new OgKobinStatementInfoCommon);
  common->version = in.Byte();
  if (common->version != 1) FatalGeneralError("Cannot read statement info in format version other than 1");
  common->codeFactor = std::uint32_t(in.ULeb128());
  common->lineBase = std::int32_t(in.SLeb128());
  common->lineRange = std::uint32_t(in.ULeb128());
  common->startColumnBase = std::int32_t(in.SLeb128());
  common->startColumnRange = std::uint32_t(in.ULeb128());
  common->endColumnBase = std::int32_t(in.SLeb128());
  common->endColumnRange = std::uint32_t(in.ULeb128());
  common->opcodeBase = in.Byte();
  const std::uint8_t* counts = in.Take(common->opcodeBase);
  common->operandCounts.assign(counts, counts + common->opcodeBase);
  // The decoder divides by the ranges.
  if (common->lineRange == 0 || common->startColumnRange == 0 || common->endColumnRange == 0)
    FatalGeneralError("Statement info COMMON block with an empty range");

  if (commons_.size() <= id) commons_.resize(std::size_t(id) + 1);
  if (commons_[std::size_t(id)])
    FatalGeneralErrorF("Multiple statement info COMMON blocks with id %llu", (unsigned long long)id);
  commons_[std::size_t(id)] = common;
}

OgKobinStatementInfoA1 OgKobinStatementInfoReader::ReadFunction(KbByteCursor& in) const {
  const std::uint64_t id = in.ULeb128();
  if (id >= commons_.size() || !commons_[std::size_t(id)])
    FatalGeneralErrorF("No Common block defined for id %llu", (unsigned long long)id);
  OgKobinStatementInfoA1 function;
  function.common = commons_[std::size_t(id)];
  function.codeSize = std::uint32_t(in.ULeb128() * function.common->codeFactor);
  const std::size_t left = in.Left();
  const std::uint8_t* rest = in.Take(left);
  function.data.assign(rest, rest + left);
  return function;
}
