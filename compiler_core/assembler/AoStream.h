// The contents of one assembled item: constant bytes, expressions of a given width,
// fractional and floating constants, fills, origins and requirements, each handed to the
// current writer in the core's format, with the item's running offset and size.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/output/encoding/ByteVector.h"

#include <cstdint>
#include <memory>
#include <string>

class AeExpression;
class ElfInstrData;

class AoStream {
public:
  // How a data request is written in ELF mode.
  struct Options {
    // 1 for plain data: the relocation is chosen by the target's table.
    int32_t valueKind = 1;
    bool addendFlag = false;
    int32_t extraAction = 0;
    int64_t addend = 0;
    // The relocation mode.
    int32_t finalOption = 1;
  };

  void Reset();
  void SetBase(const AeExpression* base) { base_ = base; }
  void SetElfData(std::shared_ptr<ElfInstrData> data) { elfData_ = std::move(data); }
  const std::shared_ptr<ElfInstrData>& ElfData() const { return elfData_; }
  const ByteVector& Buffer() const { return buffer_; }
  int64_t Offset() const { return offset_; }
  int64_t Size() const { return size_; }

  void Data(int32_t bits, AeExpression& expression, const Options& options);
  void DataPlain(int32_t bits, AeExpression& expression);
  void DataWithAddend(int32_t bits, AeExpression& expression, int32_t extraAction, AeExpression& addend,
                      int32_t valueKind, int32_t finalOption);
  void FillData(int32_t bits, AeExpression& count, AeExpression& value);
  void Org(int64_t baseValue, AeExpression& expression, const DiSourceRange& range);
  void Require(AeExpression& expression);
  void CodeText(int32_t count, const DiSourceRange& range, std::string& text);
  void ExpressionLimit(AeExpression& expression);

private:
  ByteVector buffer_;
  std::shared_ptr<ElfInstrData> elfData_;
  int64_t offset_ = 0;
  int64_t size_ = 0;
  const AeExpression* base_ = nullptr;
};
