// Segment types (memory kinds) of the output generator and their one-byte codes in the debug
// records of both object formats: location expressions, static overlay frames, call frames.
#pragma once

#include <cstdint>
#include <ostream>

struct OgSegmentConstants {
  enum SegmentType : std::uint32_t {
#define OG_SEGMENT_TYPE(enumerator, name, code) enumerator,
#include "compiler_core/output/segments/OgSegmentTypes.def"
#undef OG_SEGMENT_TYPE
    SegmentTypeCount
  };

  // The assembler's name of a segment type; any other value stops the run.
  static const char* AsmName(std::int32_t type);
  static void PrintAsmName(std::ostream& out, std::int32_t type);
};

// The object-record code of a segment type; -1 for values beyond the last type.
std::int32_t SegmentTypeToCode(std::uint32_t type);

// The segment type of the code in the low 8 bits of code; "UNTYPED" for unused codes.
std::int32_t CodeToSegmentType(std::int32_t code);
