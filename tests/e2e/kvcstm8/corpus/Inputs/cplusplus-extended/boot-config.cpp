/* Boot-time configuration in a namespace: option bytes placed at their addresses, a version
   record kept in the image with __root, a const configuration table in a named segment through
   #pragma location, a routine that must stay in RAM declared __ramfunc, and a class reading
   its state from the placed objects. */
#include <stdint.h>

namespace boot {

struct Version {
  uint8_t major;
  uint8_t minor;
  uint16_t build;
};

__root const Version version = {1, 4, 321};

#pragma location = 0x4800
__root __no_init volatile const uint8_t optionBytes[4];

#pragma location = "CONFIG"
const uint16_t limits[3] = {100, 2500, 4095};

class Config {
public:
  Config() : protectedImage_((optionBytes[0] & 0xAA) == 0xAA) {}
  bool protectedImage() const { return protectedImage_; }
  uint16_t limit(uint8_t which) const { return which < 3 ? limits[which] : 0; }

private:
  bool protectedImage_;
};

__ramfunc void eraseBlock(volatile uint8_t __far *block) {
  for (uint8_t i = 0; i < 64; ++i)
    block[i] = 0;
}

}  // namespace boot

int main() {
  boot::Config config;
  if (config.protectedImage())
    return 2;
  return boot::version.major == 1 && config.limit(1) == 2500 ? 0 : 1;
}
