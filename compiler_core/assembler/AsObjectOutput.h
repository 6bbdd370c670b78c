// The output side as the assembler sees it: whether the object is ELF, the declarations
// through which symbols of an assembled module get their output ids, the runtime-model
// attributes, and the functions and calls a standalone source describes for the call graph.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class AcSegmentOutput;
class OgCallFrameInfo;
struct SymbolRecord;

// A segment part of a standalone run as the object output is asked to begin it: the kinds,
// types and orders are the segment handler's; the start is an absolute part's address and the
// alignment an exponent.
struct AsOutputPartRequest {
  std::string name;
  int32_t kind = 1;
  int32_t type = 0;
  int32_t order = 0;
  bool root = true;
  bool allocate = true;
  // The part holds a weak public definition.
  bool weak = false;
  uint32_t alignment = 0;
  uint32_t start = 0;
  // ELF: the type and flags SECTION_TYPE gave the section.
  std::optional<uint32_t> sectionType;
  std::optional<uint32_t> sectionFlags;
};

class AsObjectOutput {
public:
  virtual ~AsObjectOutput() = default;
  virtual bool IsElf() const = 0;
  virtual int32_t DeclarePublic(const std::string& name, uint8_t attributes) = 0;
  virtual int32_t DeclareExternal(const std::string& name, uint8_t attributes) = 0;
  virtual int32_t DeclareExternalFunction(const std::string& name, uint8_t attributes) = 0;
  virtual int32_t DeclareLocalLabel(const std::string& name) = 0;
  // The label finder's record of extern names.
  virtual void NoteExternName(const std::string& name) = 0;
  // ELF objects may hold absolute sections only when the settings allow them.
  virtual bool AllowsAbsoluteSegments() const = 0;
  // The runtime-model attributes the module's RTMODEL lines must agree with.
  virtual bool HasRuntimeModelAttribute(const std::string& key) const = 0;
  virtual std::string RuntimeModelAttribute(const std::string& key) const = 0;
  virtual void SetRuntimeModelAttribute(const std::string& key, const std::string& value) = 0;

  // A standalone run's segment part, begun when its module is written; null when the output
  // keeps no parts (and then no labels either: the label operations below do nothing).
  virtual AcSegmentOutput* BeginOutputPart(const AsOutputPartRequest& /*request*/) { return nullptr; }
  // The label the output gave a symbol (its id) is defined at the part's current offset.
  virtual void DefineOutputLabel(AcSegmentOutput& /*part*/, int32_t /*outputId*/) {}
  // The label is defined as an absolute value, in no part.
  virtual void DefineAbsoluteOutputLabel(int32_t /*outputId*/, int64_t /*value*/) {}
  // ELF: the part's section belongs to the group the label names, or links to its section.
  virtual void SetSectionGroupOrLink(AcSegmentOutput& /*part*/, bool /*group*/, int32_t /*outputId*/) {}
  // Call frame information of the part from the offset on that holds where the code reaches one
  // of the labels (by their ids); an output that keeps no parts keeps none of it.
  virtual void AddConditionalCallFrameInfo(AcSegmentOutput& /*part*/, uint32_t /*offset*/,
                                           const std::vector<int32_t>& /*labelIds*/,
                                           const OgCallFrameInfo& /*information*/) {}

  // A frame of a function or call: where it lies (the segment and its output part, if any),
  // whether it is a static overlay frame, and its size.
  struct FrameUse {
    int32_t segment;
    bool staticOverlay;
    int64_t size;
    AcSegmentOutput* part = nullptr;
  };
  using Frames = std::vector<FrameUse>;
  // The function whose label lies at the offset of the segment (whose output part is `part`,
  // if any) uses the frames; its attribute value is kept for its label. A call with no callee
  // goes through a pointer. An output that keeps no parts keeps no functions either.
  virtual void BeginFunction(int32_t /*segment*/, AcSegmentOutput* /*part*/, const SymbolRecord& /*function*/,
                             const Frames& /*arguments*/, const Frames& /*locals*/, int64_t /*offset*/) {}
  virtual void AddCalls(int32_t /*segment*/, AcSegmentOutput* /*part*/, const Frames& /*locals*/,
                        const SymbolRecord* /*callee*/, const Frames& /*arguments*/) {}
  virtual void SetFunctionAttributes(const SymbolRecord& /*function*/, int64_t /*value*/) {}
};
