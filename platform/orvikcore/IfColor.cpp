// The framework stand-in's window family colours (0x00BBGGRR): pale tints, one
// per family, and a stripe one sixteenth darker in each channel.
#include "platform/orvikcore/IfListModel.h"

namespace IfColor {

const IfListModel2::Color kTraceFamilyBg = 0x00F5EEE6;
const IfListModel2::Color kProfilerFamilyBg = 0x00E6F5F0;
const IfListModel2::Color kInterruptFamilyBg = 0x00E6F0F5;
const IfListModel2::Color kPowerLogFamilyBg = 0x00E6F5E6;
const IfListModel2::Color kEventLogFamilyBg = 0x00F5E6F0;
const IfListModel2::Color kDataLogFamilyBg = 0x00F0F0E6;
const IfListModel2::Color kBreakpointFamilyBg = 0x00E6E6F5;

IfListModel2::Color AltStripe(IfListModel2::Color background) {
  IfListModel2::Color stripe = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t channel = (background >> shift) & 0xFF;
    stripe |= (channel - channel / 16) << shift;
  }
  return stripe;
}

}  // namespace IfColor
