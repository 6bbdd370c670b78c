// The routines' value models on the bench: the compiler's expansion object of a routine, and
// what its model says the routine leaves, compared with what the routine left. A model that
// knows a register must know its value exactly: the tracker removes code on its strength.
#pragma once

#include "compiler_core/stm8/model/TaLibfunBase.h"
#include "tools/stm8/rtprobe/RtBench.h"

#include <optional>
#include <string>
#include <vector>

// The expansion object of the routine, by the name of its near flavour; null for a routine
// whose object the bench does not make.
const TaLibfun::Base* RtExpansionOf(const std::string& routine);

// Each register the model leaves known with another value than `out` holds, and each byte of
// the operand at RtBench::kOperand the model leaves otherwise than the routine, one text each;
// no answer for a routine without a model. With a setup the model also knows SP at the call,
// the bytes the caller pushed above it and the memory loaded before the call; `data` is what
// follows the call, most significant byte first.
std::optional<std::vector<std::string>> RtModelFaults(const TaLibfun::Base& expansion, const RtState& in,
                                                      const RtState& out, const RtSetup* setup = nullptr,
                                                      const std::vector<uint8_t>& data = {});
