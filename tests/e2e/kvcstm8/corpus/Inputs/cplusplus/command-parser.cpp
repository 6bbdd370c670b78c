/* A line-oriented command interpreter for a service port: a namespace holding a command table
   of name and handler pairs, a tokenizer class walking the line through member functions, a
   handler signature taking the tokenizer by reference, an unnamed namespace for the module's
   private state, and a lookup that compares names with a helper. */
#include <stdint.h>

namespace shell {

class Tokenizer {
public:
  explicit Tokenizer(const char *line) : next_(line) {}
  bool word(char *out, uint8_t size);
  bool number(uint16_t &value);

private:
  void skipSpaces() {
    while (*next_ == ' ')
      ++next_;
  }
  const char *next_;
};

bool Tokenizer::word(char *out, uint8_t size) {
  skipSpaces();
  uint8_t n = 0;
  while (*next_ != '\0' && *next_ != ' ' && n + 1 < size)
    out[n++] = *next_++;
  out[n] = '\0';
  return n != 0;
}

bool Tokenizer::number(uint16_t &value) {
  char text[6];
  if (!word(text, sizeof text))
    return false;
  value = 0;
  for (const char *p = text; *p; ++p) {
    if (*p < '0' || *p > '9')
      return false;
    value = (uint16_t)(value * 10 + (*p - '0'));
  }
  return true;
}

typedef bool (*Handler)(Tokenizer &args);

struct Command {
  const char *name;
  Handler run;
};

} // namespace shell

namespace {
uint16_t ledPeriod = 500;
uint8_t verbose;

bool sameText(const char *a, const char *b) {
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

bool setPeriod(shell::Tokenizer &args) { return args.number(ledPeriod); }

bool setVerbose(shell::Tokenizer &args) {
  uint16_t level;
  if (!args.number(level) || level > 3)
    return false;
  verbose = (uint8_t)level;
  return true;
}

const shell::Command commands[] = {{"period", setPeriod}, {"verbose", setVerbose}};
} // namespace

bool execute(const char *line) {
  shell::Tokenizer tokens(line);
  char name[10];
  if (!tokens.word(name, sizeof name))
    return false;
  for (uint8_t i = 0; i < sizeof commands / sizeof commands[0]; ++i)
    if (sameText(name, commands[i].name))
      return commands[i].run(tokens);
  return false;
}

int main() { return execute("period 250") && execute("verbose 2") && ledPeriod == 250 ? 0 : 1; }
