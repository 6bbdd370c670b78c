// The decoder object the driver keeps: it hands the fetched instruction to the process's
// single executor, which decodes it when it executes.
#pragma once

#include "driver/sim/core/TdInstr.h"
#include "driver/sim/core/TdOpCode.h"

template <class Instr, class Record>
class DaDecoder {
public:
  virtual ~DaDecoder() = default;
  virtual Instr* Decode(const Record& record) = 0;
};

class TdDecoder final : public DaDecoder<TduSimInstr, TdOpCode> {
public:
  // The executor, loaded with the record's bytes and decoded fields.
  TduSimInstr* Decode(const TdOpCode& record) override;
  // The executor itself, for the steps that run from the decode cache instead.
  static TdInstr& Executor();
};
