// A target's judge of the field writes the bit-field pass proposes for one store: it is told the
// store and the statements that would replace it, and accepts or rejects them as a whole. It
// also names the target's insert and extract intrinsics (0 for none). Made by the target
// control, deleted by the pass.
#pragma once

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"

#include <cstdint>

class GoBitFieldController {
public:
  virtual ~GoBitFieldController() = default;
  virtual void Begin() = 0;
  virtual void SetStore(GoCvmAdapter store) = 0;
  virtual void AddStatement(GoCvmAdapter statement) = 0;
  virtual bool Accept() = 0;
  virtual int32_t InsertIntrinsic() = 0;
  virtual int32_t ExtractIntrinsic() = 0;
};
