// The header cells of the flat sources' table: the range's functions, its count and
// its share of the total.
#pragma once

#include "platform/orvikcore/IfListModel.h"

#include <vector>

void AddFlatColumns(std::vector<ListCell>& columns);
