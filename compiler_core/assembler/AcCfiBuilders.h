// How the assembler's call-frame directives reach the call frame information builders: the
// parser turns each CFI line into calls, each a small value holding the directive's data, and
// hands them to the process-wide builders, which also give each finished line its list item.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A rule's expression as written, before the builders turn it into a location expression.
struct ApCfiExprNode {
  enum class Kind { kConstant, kLiteral, kLoad, kUnary, kBinary, kTrinary, kIdentifier, kFrame };

  Kind kind = Kind::kConstant;
  // The operator code of Unary, Binary and Trinary; the segment kind of Load.
  int32_t op = 0;
  // Constant and Literal: the value; Load: the size; Frame: the two values in source order.
  int64_t values[2] = {0, 0};
  // Identifier: the resource or frame; Frame: the frame.
  std::string name;
  // The operands in source order; Load's address.
  std::vector<std::unique_ptr<ApCfiExprNode>> operands;
  DiSourceRange range;
};

enum class AcCfiBlock { kNone, kCommon, kData };

struct AcCfiCall {
  enum class Kind {
    // Names blocks and their lists.
    kStartNames, kStartExtension, kEndNames, kStackFrame, kStaticOverlayFrame, kBaseAddress, kResource,
    kVirtualResource, kFrameCell, kResourceParts,
    // Opening and closing common and data blocks.
    kStartCommon, kStartCommonExtends, kEndCommon, kStartData, kEndData,
    // A row of the open block and its rule.
    kStartRow, kEndRow, kUndefined, kSamevalue, kConcat, kAssign, kCopy, kOffset, kUsage,
    // Directives of a data block.
    kFunction, kNofunction, kPicker, kConditional, kFunCall, kNoCalls, kValid, kState,
    // Directives of a common block.
    kCodeAlign, kDataAlign, kReturnAddress, kNoAbi, kInitialRow,
    // The list item of a finished CFI line.
    kLine,
  };

  Kind kind = Kind::kLine;
  // The block the call is for: the open one for rows, else the block its directive belongs to.
  AcCfiBlock block = AcCfiBlock::kNone;
  // The thread a block directive or row names, when it names one.
  std::optional<std::string> thread;
  // The names in source order (a FunCall of an indirect call has one empty name).
  std::vector<std::string> names;
  // Sizes, offsets, factors, flags and segment kinds in source order.
  std::vector<int64_t> numbers;
  std::unique_ptr<ApCfiExprNode> expression;
  DiSourceRange range;
};

const char* AcCfiCallName(AcCfiCall::Kind kind);

class AcCfiBuilders {
public:
  virtual ~AcCfiBuilders() = default;

  // The builders in use: the call frame information builders unless others are installed.
  static AcCfiBuilders& Current();
  // Installs builders (null for none) and answers the previous ones.
  static AcCfiBuilders* Install(AcCfiBuilders* builders);

  // The opening calls answer whether the block was opened; the others answer true.
  virtual bool Apply(AcCfiCall& call) = 0;
  // A new standalone run starts without blocks.
  virtual void Reset() { open = AcCfiBlock::kNone; }

  // Where the following messages refer.
  void SetRange(const DiSourceRange& range) { range_ = range; }
  // Reports "CFI Error: <text>" at the range and counts it.
  void Error(const std::string& text);
  int32_t ErrorCount() const { return errors_; }

  // The block the parser has open; it survives from one parse to the next.
  AcCfiBlock open = AcCfiBlock::kNone;

private:
  DiSourceRange range_;
  int32_t errors_ = 0;
};
