/* A small command shell on a serial console: the command table is a const array of structs
   with a name and a handler taking the shell by reference and the argument text, the shell
   class splits a line into the command and its argument, compares names without a library,
   parses decimal arguments, and keeps the state the commands change. */
#include <stdint.h>

class Shell;
typedef bool (*CommandHandler)(Shell &shell, const char *argument);

struct Command {
  const char *name;
  CommandHandler handler;
};

class Shell {
public:
  Shell(const Command *commands, uint8_t count) : commands_(commands), count_(count), led_(false), rate_(0), unknown_(0) {}

  bool execute(char *line) {
    char *argument = line;
    while (*argument && *argument != ' ')
      ++argument;
    if (*argument)
      *argument++ = '\0';
    for (uint8_t i = 0; i < count_; ++i)
      if (same(commands_[i].name, line))
        return commands_[i].handler(*this, argument);
    ++unknown_;
    return false;
  }

  static bool parse(const char *text, uint16_t &value) {
    if (!*text)
      return false;
    value = 0;
    for (; *text; ++text) {
      if (*text < '0' || *text > '9')
        return false;
      value = (uint16_t)(value * 10 + (*text - '0'));
    }
    return true;
  }

  void setLed(bool on) { led_ = on; }
  void setRate(uint16_t rate) { rate_ = rate; }
  bool led() const { return led_; }
  uint16_t rate() const { return rate_; }
  uint8_t unknown() const { return unknown_; }

private:
  static bool same(const char *a, const char *b) {
    while (*a && *a == *b) {
      ++a;
      ++b;
    }
    return *a == *b;
  }

  const Command *commands_;
  uint8_t count_;
  bool led_;
  uint16_t rate_;
  uint8_t unknown_;
};

static bool ledCommand(Shell &shell, const char *argument) {
  uint16_t on;
  if (!Shell::parse(argument, on))
    return false;
  shell.setLed(on != 0);
  return true;
}

static bool rateCommand(Shell &shell, const char *argument) {
  uint16_t rate;
  if (!Shell::parse(argument, rate) || rate > 1000)
    return false;
  shell.setRate(rate);
  return true;
}

static const Command commands[] = {{"led", ledCommand}, {"rate", rateCommand}};

int main() {
  Shell shell(commands, sizeof commands / sizeof commands[0]);
  char first[] = "led 1";
  char second[] = "rate 250";
  char third[] = "reboot now";
  bool ok = shell.execute(first) && shell.execute(second) && !shell.execute(third);
  return ok && shell.led() && shell.rate() == 250 && shell.unknown() == 1 ? 0 : 1;
}
