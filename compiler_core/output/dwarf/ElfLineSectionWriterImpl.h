// The state of one code section's line writer, shared by the line program (ElfLineInfoWriter.cpp)
// and the vendor line unit (ElfVendorLineInfo.cpp).
#pragma once

#include <map>
#include <vector>

#include "compiler_core/output/dwarf/ElfLineInfoWriter.h"
#include "compiler_core/output/encoding/ByteVector.h"
#include "compiler_core/output/statementinfo/OgKobinStatementInfoWriter.h"

struct ElfLineInfoWriter::SectionWriter::Impl : GeRcObjectShare {
  Impl(ElfObject& object, ElfOutputServices& output, const Settings& settings, const ElfExtraDebugInfoHelper& helper)
      : object(object), output(output), settings(settings), statementInfo(helper), helper(helper) {}

  void AppendVendorRecord(uint32_t offset, const OgStatementInfo& info);
  void WriteVendorUnit();

  ElfObject& object;
  ElfOutputServices& output;
  Settings settings;
  ElfObject::Section lineSection;
  ElfObject::Section vendorSection;
  ElfObject::Symbol* codeStart = nullptr;
  ByteVector vendorBytes;  // KOBIN records keep their own byte order
  // Every address of the section is a multiple of it; 0 until a part's information comes.
  uint32_t codeFactor = 0;
  OgSourceFileMap files;
  bool finished = false;
  std::vector<Row> rows;
  OgKobinStatementInfoWriter statementInfo;
  const ElfExtraDebugInfoHelper& helper;
  // The segments the gate labels of the vendor records refer to, by index of first use.
  std::map<uint32_t, uint32_t> labelIndices;
  std::vector<uint32_t> labelSegments;
};
