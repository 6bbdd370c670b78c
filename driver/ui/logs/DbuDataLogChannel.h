// The data log's timeline channels, "dataLog.<n>" per logged variable, announced when the
// variable's entry is added in the Eclipse mode and removed with it.
#pragma once

#include "driver/ui/logs/DbuDataLogKeeper.h"
#include "driver/ui/logs/DbuLogChannel.h"

#include <string>

using DbuTimelineDataLogChannel = DbuLogChannel<DbuDataLogKeeper, DataLogKeeperSlot, DbuTimelineLog::Data>;

// "{timeStamp,pc,value,addrOffset,id,flag}".
void AppendTimelineRecord(std::string& text, const DbuDataLog& record);
// Replaces any channel of the entry.
void CreateDataLogChannel(int32_t id, const std::wstring& descriptor);
void RemoveDataLogChannel(int32_t id);
// The descriptor the entry's channel is announced with.
std::wstring DataLogDescriptor(uint32_t index, const DataLogInfo& info, const DataLogSymbol& symbol);
