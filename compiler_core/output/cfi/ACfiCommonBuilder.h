// The builder of call frame information from the assembler's common-block directives keeps
// its state in an Impl; entering a new common block is done here, the directives that fill
// and end the block belong to the builder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler_core/output/cfi/ACfiLineTracer.h"
#include "compiler_core/output/cfi/CfiDirectiveReport.h"

class ACfiCommonBlock;
class ACfiNamesBlock;

class ACfiCommonBuilder {
 public:
  class Impl;
};

class ACfiCommonBuilder::Impl {
 public:
  Impl() = default;
  virtual ~Impl();

  // Starts reading block, checking its initial rules for the frames and resources of the
  // names block. The caller has made the block, checked that its name is new and that the
  // names block exists, and set extension. report and names are not needed here.
  bool Begin(CfiDirectiveReport& report, const ACfiNamesBlock* names, ACfiCommonBlock* block,
             const std::vector<std::string>& frames, const std::vector<std::string>& resources);

  bool active = false;
  ACfiCommonBlock* block = nullptr;
  std::int32_t extension = 0;  // 1 when the block extends another common block
  ACfiCommonBlock* selected = nullptr;
  std::unique_ptr<ACfiLineTracer> tracer;
};
