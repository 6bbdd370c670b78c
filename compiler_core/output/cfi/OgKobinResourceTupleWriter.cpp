// Resource tuple records: flags (number present, implicit names id, a code for the common
// element counts), the optional fields, then one resource index per element.
#include "compiler_core/output/cfi/OgKobinResourceTupleWriter.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"

namespace {

constexpr std::uint32_t kHasNumber = 1;
constexpr std::uint32_t kImplicitNames = 2;
constexpr std::uint32_t kImplicitNamesId = 0;
constexpr std::uint32_t kCountFollows = 20;

std::uint32_t CountCode(std::uint32_t count) {
  switch (count) {
    case 1: return 0;
    case 2: return 4;
    case 3: return 8;
    case 4: return 12;
    case 8: return 16;
    default: return kCountFollows;
  }
}

}  // namespace

std::uint32_t OgKobinResourceTupleWriter::Write(const DiResourceTuple& tuple, ByteVector& out, std::uint32_t namesId) {
  if (const auto found = registry_.find(tuple); found != registry_.end()) return found->second;
  const std::uint32_t countCode = CountCode(tuple.Count());
  const std::uint32_t flags =
      countCode | (tuple.HasNumber() ? kHasNumber : 0) | (namesId == kImplicitNamesId ? kImplicitNames : 0);
  ByteVector body;
  OgKobinPutULeb128(flags, body);
  if (flags & kHasNumber) OgKobinPutULeb128(static_cast<std::uint32_t>(tuple.Number()), body);
  if (!(flags & kImplicitNames)) OgKobinPutULeb128(namesId, body);
  if (countCode == kCountFollows) OgKobinPutULeb128(tuple.Count(), body);
  for (std::uint32_t i = 0; i < tuple.Count(); ++i) {
    const DiResourceTuple::Element element = tuple.At(i);
    if (element.firstBit != 0 || element.size != element.resource.BitSize())
      FatalGeneralError("Partial resources in a DiResourceTuple not supported in KOBIN");
    OgKobinPutULeb128(element.resource.Index(), body);
  }
  OgKobinPutU8(kRecordTag, out);
  OgKobinPutULeb128(body.Size(), out);
  out.AppendVector(body);
  const auto id = static_cast<std::uint32_t>(registry_.size());
  registry_.emplace(tuple, id);
  return id;
}
