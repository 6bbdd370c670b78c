// The completion phase's keyword steps: the memory attributes become memory keywords, with a
// check that each pointer size holds its pointer type, and the type and object attributes
// become attribute keywords of the registry.
#pragma once

struct PaTargetDescription;

void PaRegisterTargetKeywords(const PaTargetDescription& description);
