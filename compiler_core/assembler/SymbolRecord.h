// One definition (or placeholder) of an assembler symbol: its kind, flags, value expression,
// the numbers the output gives it and where it was defined and first referenced.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AeExpression;

// An ARGFRAME or LOCFRAME line of a function or call: the frame's segment, size and kind.
struct AcFrameEntry {
  bool argument = false;
  std::string segment;
  DiSourceRange position;
  // Owned by the pending list.
  AeExpression* size = nullptr;
  // 0 stack, 1 static, -1 unknown.
  int32_t kind = 0;
  // A message has been given for the record.
  bool reported = false;
};

struct SymbolRecord {
  enum Kind : int32_t { kUndefined = 0, kLabel = 1, kExtern = 2, kEqu = 3, kSet = 4, kDefine = 5, kMequ = 6 };

  explicit SymbolRecord(std::string symbolName);
  ~SymbolRecord();

  std::string name;
  int32_t kind = kUndefined;
  bool referenced = false;
  // Made by a reference; no definition yet.
  bool placeholder = true;
  // A reference to a name never defined was reported (As011), once.
  bool undefinedReported = false;
  bool isPublic = false;
  bool pubweak = false;
  // Set at creation, cleared by the end-of-module check on defined records; an unchecked
  // record takes no value from the output.
  bool unchecked = true;
  bool local = false;
  uint8_t attributes = 0;
  // For a label its segment number.
  int32_t data = -1;
  int32_t outputValue = -1;
  bool function = false;
  // The type an EXTERN gave after a colon.
  std::string externType;
  // FUNCTION: the attribute value (owned by the pending list), the frames of the function and
  // of the calls recorded for it, and whether a call to it was recorded.
  AeExpression* functionAttributes = nullptr;
  std::vector<AcFrameEntry> frames;
  // By frame segment, whether the function's argument frames (index 1) and local frames
  // (index 0) there are static.
  std::map<std::string, bool> staticFrames[2];
  bool called = false;
  int32_t outputSegment = -1;
  std::unique_ptr<AeExpression> value;
  int32_t orderNumber = -1;
  // The label the output gave the symbol when its module was written; -1 when it has none.
  int32_t outputId = -1;
  // The symbol's definition has been handed to the output.
  bool dumped = false;
  DiSourceRange definitionRange;
  DiSourceRange referenceRange;
};
