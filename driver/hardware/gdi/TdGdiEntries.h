// The library's entry points in binding order, by their decorated names; all are required.
#pragma once

namespace TdGdiApi {

enum GdiEntryIndex : int {
  kDiGdiOpen, kDiGdiInitIO, kDiErrorGetMessage, kDiGdiClose, kDiGdiCancel, kDiGdiSetConfig,
  kDiGdiAddCallback, kDiGdiVersion, kDiGdiGetFeatures, kDiDirectCommand, kDiDirectReadNoWait,
  kDiMemoryDownload, kDiExecResetChild, kDiExecContinue, kDiExecSingleStep, kDiExecStop,
  kDiExecGetStatus, kDiGdiInitRegisterMap, kDiRegisterRead, kDiRegisterWrite, kDiMemoryGetMap,
  kDiMemoryRead, kDiMemoryWrite, kDiBreakpointSet, kDiBreakpointClear, kDiBreakpointClearAll,
  kGdiEntryCount
};

inline constexpr const char* kGdiEntryNames[kGdiEntryCount] = {
    "_DiGdiOpen@20",         "_DiGdiInitIO@4",        "_DiErrorGetMessage@4",   "_DiGdiClose@4",
    "_DiGdiCancel@0",        "_DiGdiSetConfig@4",     "_DiGdiAddCallback@8",    "_DiGdiVersion@4",
    "_DiGdiGetFeatures@4",   "_DiDirectCommand@8",    "_DiDirectReadNoWait@12", "_DiMemoryDownload@32",
    "_DiExecResetChild@0",   "_DiExecContinue@0",     "_DiExecSingleStep@4",    "_DiExecStop@0",
    "_DiExecGetStatus@4",    "_DiGdiInitRegisterMap@12", "_DiRegisterRead@8",   "_DiRegisterWrite@16",
    "_DiMemoryGetMap@4",     "_DiMemoryRead@20",      "_DiMemoryWrite@20",      "_DiBreakpointSet@32",
    "_DiBreakpointClear@4",  "_DiBreakpointClearAll@0"};

}  // namespace TdGdiApi
