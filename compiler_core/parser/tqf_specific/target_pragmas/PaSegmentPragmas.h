// The segments and sections declared by "#pragma segment" and "#pragma section": each name's
// type (void in the segment's memory, with the pragma's qualifiers), qualifier word, object
// attributes and alignment, for the front end's segment operators and for the back end.
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class PaType;
struct pending_pragma;

struct PaSegment {
  PaType* type = nullptr;
  qualifier_set word{};
  pa_object_attribute_set attributes{};
  std::optional<uint32_t> alignment;
  // Where the first declaring pragma stands.
  source_position position{};
};

const std::map<std::string, PaSegment>& pa_segment_table();
// Forgets every declared segment (a new module, or a test).
void pa_reset_segment_table();

// The pragma's tokens after its name: `= "name"`, qualifiers and attribute keywords, and an
// optional alignment. False when the pragma failed (after its message).
bool PaSegmentPragma(const pending_pragma& pragma);

// The type a segment operator gives segment `name`: a pointer to the segment's type; an
// undeclared name is reported and gives a pointer to void.
type_entry* PaSegmentPointerType(const char* name);

// Records the segment a segment operator's constant names: the segment's pointer type goes
// into the operator's record, and the target checks the constant as a declaration at the
// segment's pragma. A refused constant becomes the error constant.
void PaCheckSegmentOperand(constant_entry* constant);
