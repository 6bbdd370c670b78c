// Encoded location code interpreted: its value against a target state, the pieces of a
// composite location, and a text dump of its operations.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>

#include "compiler_core/output/locexpr/OgLocationContext.h"
#include "compiler_core/output/locexpr/OgLocationNodes.h"

namespace OgLocationExprCode {

// A backward branch can loop for ever; evaluation gives up after this many operations.
constexpr std::uint64_t kStepLimit = 1 << 20;

// The single value the code leaves; a piece, a value left over or none is a runtime error.
std::uint64_t Evaluate(const OgLocationCodeData& code, OgLocationEvalContext& context);
void VisitLocations(const OgLocationCodeData& code, OgLocationEvalContext& context, OgLocationPieceSink& sink,
                    std::uint64_t byteSize, std::int32_t segmentType);

// Writes the operand of "addr": the stream, the address and the operand's offset in the code.
using AddressPrinter = std::function<void(std::ostream&, std::uint64_t, std::size_t)>;
// The operations separated by ", ".
void Dump(std::ostream& stream, const OgLocationCodeData& code, const AddressPrinter& printAddress = nullptr);

}  // namespace OgLocationExprCode
