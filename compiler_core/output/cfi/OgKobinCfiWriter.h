// The KOBIN call frame information records of one module: a names record per names table, a
// common record per common part and a data record per function. Tables and commons are
// written on first use, a parent before its extensions and a common's names and base before
// it, and are referred to afterwards by their ids.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "compiler_core/output/cfi/OgCallFrameInfo.h"
#include "compiler_core/output/encoding/ByteVector.h"

class KbToSymbolIndex;

class OgKobinCfiWriter {
 public:
  static constexpr std::uint8_t kRecordTag = 212;
  enum SubTag : std::uint8_t { kBaseCommon = 2, kData = 3, kNames = 5, kDataWithKind = 6, kExtendedCommon = 7 };

  // Each writes the record of something not met before and answers its id.
  std::uint32_t NamesId(const OgCfiNamesRef& names, ByteVector& out);
  std::uint32_t CommonId(const OgCallFrameInfo::CommonRef& common, ByteVector& out);
  void WriteData(const OgCallFrameInfo& info, const KbToSymbolIndex& symbols, ByteVector& out);

  // The contents of a names record after its header: default size, frames, resources.
  static void Write(const OgCfiNamesRef& names, ByteVector& out);
  // A common record's body; the ELF form has only the alignments, return address and default
  // rule of a base (the default rule of an extension), then the initial instructions.
  static void WriteCommonBody(const OgCallFrameInfo::Common& common, std::uint32_t id, std::uint32_t namesId,
                              std::uint32_t baseId, bool elfForm, ByteVector& out);
  // A whole data record. The caller's conditions replace the block's own, when it has some
  // and is no picker; an empty list keeps the block's own.
  static void WriteDataRecord(const OgCallFrameInfo& info, std::uint32_t commonId,
                              const std::vector<OgCallFrameInfo::Condition>& conditions,
                              const KbToSymbolIndex& symbols, ByteVector& out);

 private:
  static void AppendRecord(const ByteVector& body, ByteVector& out);

  std::map<OgCfiNamesRef, std::uint32_t> names_;
  std::map<OgCallFrameInfo::CommonRef, std::uint32_t, OgCallFrameInfoCommonLess> commons_;
};
