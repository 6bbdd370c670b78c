/*
 * Register 0 supplies the program counter; a failed clear there only adds a warning, while any
 * other failure ends the sequence at once.
 */
#include "driver/hardware/breakpoints/TdRunArming.h"

#include "driver/framework/MessageFormat.h"
#include "driver/hardware/gdi/TdGdiWrapper.h"

int16_t TdRunFromStop(TdGdiApi::GdiWrapper& wrapper, TdBreakpointList& list, std::vector<std::string>& warnings) {
  uint32_t pc = 0;
  if (int16_t result = wrapper.ReadRegister(0, pc); result != 0) return result;
  DbLocation at;
  at.address = pc;
  if (list.ClearSoftwareAt(at) != 0) warnings.push_back(MessageFormat(2006).Str());
  if (int16_t result = wrapper.Step(); result != 0) return result;
  // This return comes before AttachAll, so breakpoints cleared above remain out.
  if (wrapper.GetStopReason() != TdGdiApi::kStopSingleStep) return 2;
  if (list.AttachAll() != 0) return -1;
  return wrapper.Run();
}
