// Every instruction form the compiler can produce, one instruction each, made through the
// model's creators; labels come from the reader.
#pragma once

#include "compiler_core/stm8/model/TaInstr.h"
#include "tools/stm8/emitprobe/TaLineReader.h"

#include <memory>
#include <vector>

std::vector<std::unique_ptr<TaInstr>> TaCorpus(TaLineReader& reader);
