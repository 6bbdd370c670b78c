// The order segment parts are written in: parts follow the source across segments, while a
// part that may not be reordered stays directly in front of the next part of its segment.
// The object file orders with that restriction, the compiler list files without it.
#pragma once

#include <vector>

class OgModuleLabels;
class OgSegmentPartConcrete;

void OrderSegmentParts(std::vector<OgSegmentPartConcrete*>& parts, const OgModuleLabels& labels,
                       bool reorderRestricted);
