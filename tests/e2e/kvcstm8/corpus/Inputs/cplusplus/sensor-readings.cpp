/* Sensor readings as small value classes that convert implicitly: a Q8.8 fixed-point value that
   reads as its integer part, a status word that tests as a flag, a register proxy that hands out
   the byte it stands for, and a channel selector used in a switch. Overloaded logging functions
   pick the overload the conversion reaches best. */
#include <stdint.h>

class Fixed {
public:
  explicit Fixed(int16_t whole) : raw_((int16_t)(whole << 8)) {}
  operator int16_t() const { return (int16_t)(raw_ >> 8); }
  Fixed& add(const Fixed& other) {
    raw_ = (int16_t)(raw_ + other.raw_);
    return *this;
  }

private:
  int16_t raw_;
};

struct Status {
  uint8_t bits;
  operator bool() const { return bits != 0; }
};

struct RegisterProxy {
  uint8_t* address;
  operator uint8_t&() { return *address; }
};

enum ChannelId { channel_temperature, channel_voltage, channel_current };
struct Channel {
  ChannelId id;
  operator ChannelId() const { return id; }
};

static int16_t logged_words;
static int16_t logged_longs;
void log_value(int16_t v) { logged_words = (int16_t)(logged_words + v); }
void log_value(int32_t v) { logged_longs = (int16_t)(logged_longs + (int16_t)v); }

uint8_t shadow_register;

int16_t scale(const Channel& channel, int16_t value) {
  switch (channel) {
    case channel_temperature: return (int16_t)(value / 2);
    case channel_voltage: return (int16_t)(value * 4);
    default: return value;
  }
}

int main() {
  Fixed temperature(21);
  temperature.add(Fixed(2));
  int16_t whole = temperature;
  log_value(temperature);

  Status status = {0x04};
  Status idle = {0};
  RegisterProxy control = {&shadow_register};
  if (status && !idle) ++control;
  uint8_t& byte = control;
  byte = (uint8_t)(byte | 0x10);

  Channel voltage = {channel_voltage};
  int16_t scaled = scale(voltage, (int16_t)(whole + static_cast<int16_t>(temperature)));
  return whole == 23 && logged_words == 23 && shadow_register == 0x11 && scaled == 184 ? 0 : 1;
}
