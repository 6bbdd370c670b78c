// The four process-wide builders of the call-frame directives, made in dependency order
// (names, common, data, row). A new assembler run starts them afresh, so that no block of an
// earlier run is seen and no test depends on the order tests run in.
#pragma once

#include <memory>

#include "compiler_core/output/cfi/ACfiCommonBuilder.h"
#include "compiler_core/output/cfi/ACfiDataBuilder.h"
#include "compiler_core/output/cfi/ACfiNamesBuilder.h"
#include "compiler_core/output/cfi/ACfiRowBuilder.h"

class ACfiBuilderSet {
 public:
  static ACfiBuilderSet& Instance();
  // Forgets every block; the predefined resource table stays installed.
  static void Reset();

  ACfiNamesBuilder names;
  ACfiCommonBuilder common{names};
  ACfiDataBuilder data{common};
  ACfiRowBuilder rows;
};
