// The kernel's mapping between code and sources: holders of its source-range
// and range-information handles (each handed back when the last holder goes),
// the queries at a code location or a source position, the function ranges,
// source text, and the kernel's path expansion.
#pragma once

#include "driver/framework/DkLocation.h"
#include "driver/framework/DkSymbols.h"
#include "driver/framework/DkTypes.h"
#include "driver/framework/SourcePosition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A kernel handle shared by its holders and never handed back.
class KernelHandleRef {
public:
  explicit KernelHandleRef(int32_t handle = 0) : handle_(std::make_shared<const int32_t>(handle)) {}
  int32_t GetHandle() const { return *handle_; }

private:
  std::shared_ptr<const int32_t> handle_;
};

class SourceRangeInfo {
public:
  SourceRangeInfo();
  // The kernel fills the record of a handle that is not 0.
  explicit SourceRangeInfo(int32_t infoHandle);

  // 1 to 12, else 0.
  int32_t GetKind() const;
  bool IsFlagged() const { return record_->data.flag != 0; }
  DkLocation GetLocation() const;
  int32_t GetHandle() const { return record_->handle; }
  // False, leaving span alone, when a file of either end is missing.
  bool GetRange(SourceSpan& span) const;

  DkFunctionSymbol GetFunctionSymbol() const;
  DkFunctionSymbol GetFunction() const;
  DkAsmLabelSymbol GetLabel() const;
  DkFunctionType GetFunctionType() const;
  SourceRangeInfo GetRelatedRange() const;
  SourceRangeInfo GetRelatedRangeAt(DkLocation* location) const;
  void GetRelatedRanges(std::vector<SourceRangeInfo>& ranges) const;
  KernelHandleRef GetRelatedHandle() const;

private:
  struct Record {
    Record() = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record();
    int32_t handle = 0;
    DkSourceRangeInfoRecord data{};
  };
  std::shared_ptr<Record> record_;
};

class SourceRangeRef {
public:
  explicit SourceRangeRef(int32_t rangeHandle = 0);
  int32_t GetHandle() const { return record_->handle; }
  SourceRangeInfo GetInfo() const;

private:
  struct Record {
    explicit Record(int32_t rangeHandle) : handle(rangeHandle) {}
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record();
    int32_t handle;
  };
  std::shared_ptr<Record> record_;
};

struct FunctionRange {
  DkLocation first;
  DkLocation second;
  std::vector<DkFunctionSymbol> functions;
};

// Each appends to the caller's vector; a kernel refusal is answered unchanged
// with nothing appended.
int16_t GetSourceRangesAt(const DkLocation& location, std::vector<SourceRangeRef>& ranges);
int16_t GetSourceRangeInfosAt(const DkLocation& location, std::vector<SourceRangeInfo>& ranges);
int16_t GetSourceRangeInfosAtPosition(const SourcePosition& position, std::vector<SourceRangeInfo>& ranges);
// Appends every function range of the program; answers the vector's size.
int GetFunctionRanges(std::vector<FunctionRange>& ranges);

// Lines and columns from 1; answers the number of lines (last - first + 1).
int GetSourceText(const std::string& file, uint32_t firstLine, uint32_t firstColumn, uint32_t lastLine,
                  uint32_t lastColumn, std::string& text);
int GetSourceLines(const std::string& file, uint32_t firstLine, uint32_t lastLine, std::string& text);

bool KernelExpandPath(const std::string& path, std::string& expanded);
bool KernelExpandPath2(const std::string& first, const std::string& second, std::string& expanded);
