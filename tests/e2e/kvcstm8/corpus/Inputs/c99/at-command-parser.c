/* A parser for a modem's AT command lines: a character-driven state machine whose states are
   functions returning the next state, a table of commands with their handlers and argument
   counts, numeric and quoted-string arguments gathered in a tagged union, replies formatted
   into a buffer sized at run time, and error paths that leave through one cleanup label. */
#include <stdint.h>
#include <stdbool.h>
#include <stddef.h>
#include <string.h>

/* MAX_TEXT counts the terminating null, so a text argument holds at most 15 characters. */
enum { MAX_ARGS = 4, MAX_TEXT = 16 };

/* kind tells which member of u is in use. ARG_NONE is 0, so clearing the parser marks every
   argument as not yet read. */
struct argument {
  enum { ARG_NONE, ARG_NUMBER, ARG_TEXT } kind;
  union {
    int32_t number;
    char text[MAX_TEXT];
  } u;
};

struct line_parser;
/* A function type cannot name itself as its own return type, so the pointer to the next state
   travels inside a struct. */
typedef struct state_fn {
  struct state_fn (*next)(struct line_parser *, char);
} state_fn;

/* Holds what one line has yielded so far. st_start clears it, so a line has to enter there before
   any field is read. */
struct line_parser {
  char name[8];
  uint8_t name_length;
  struct argument args[MAX_ARGS];
  /* Counts finished arguments, and so is also the index of the one being read. */
  uint8_t arg_count;
  uint8_t text_length;
  bool negative;
  bool query;
  bool failed;
};

static state_fn st_start(struct line_parser *p, char c);
static state_fn st_a(struct line_parser *p, char c);
static state_fn st_name(struct line_parser *p, char c);
static state_fn st_arg(struct line_parser *p, char c);
static state_fn st_number(struct line_parser *p, char c);
static state_fn st_text(struct line_parser *p, char c);
static state_fn st_after_text(struct line_parser *p, char c);
static state_fn st_fail(struct line_parser *p, char c);

static inline state_fn go(state_fn (*f)(struct line_parser *, char)) { return (state_fn){f}; }
static inline bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
static inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

/* Sets the flag as well as the state, because execute looks at failed after the last character. */
static state_fn fail(struct line_parser *p) {
  p->failed = true;
  return go(st_fail);
}

static state_fn st_start(struct line_parser *p, char c) {
  memset(p, 0, sizeof *p);
  return c == 'A' ? go(st_a) : fail(p);
}
static state_fn st_a(struct line_parser *p, char c) { return c == 'T' ? go(st_name) : fail(p); }
/* Stores at most 7 letters, so the last byte of name stays 0 and ends the string; CGDCONT just
   fits. A '?' sets query but keeps the state, so the closing ',' from execute leads to fail, which
   execute overlooks for queries. */
static state_fn st_name(struct line_parser *p, char c) {
  if (c == '+' && p->name_length == 0) return go(st_name);
  if (is_upper(c) && p->name_length < sizeof p->name - 1) {
    p->name[p->name_length++] = c;
    return go(st_name);
  }
  if (c == '?') {
    p->query = true;
    return go(st_name);
  }
  if (c == '=') return go(st_arg);
  return fail(p);
}
static state_fn st_arg(struct line_parser *p, char c) {
  /* Tested before the slot is used, so a fifth argument fails instead of landing past the end of
     args. */
  if (p->arg_count == MAX_ARGS) return fail(p);
  struct argument *a = &p->args[p->arg_count];
  if (c == '"') {
    a->kind = ARG_TEXT;
    p->text_length = 0;
    return go(st_text);
  }
  if (c == '-' || is_digit(c)) {
    a->kind = ARG_NUMBER;
    p->negative = c == '-';
    /* A leading '-' adds no digit; the sign is applied when the number ends. */
    a->u.number = p->negative ? 0 : c - '0';
    return go(st_number);
  }
  return fail(p);
}
/* Builds the value digit by digit: 115200 grows as 1, 11, 115 and so on. The first non-digit
   completes the argument, whether or not it is a ','. */
static state_fn st_number(struct line_parser *p, char c) {
  struct argument *a = &p->args[p->arg_count];
  if (is_digit(c)) {
    a->u.number = a->u.number * 10 + (c - '0');
    return go(st_number);
  }
  if (p->negative) a->u.number = -a->u.number;
  ++p->arg_count;
  return c == ',' ? go(st_arg) : fail(p);
}
/* A ',' between the quotes is ordinary text. The argument counts once the closing quote arrives,
   so an unclosed text leaves arg_count as it was. */
static state_fn st_text(struct line_parser *p, char c) {
  struct argument *a = &p->args[p->arg_count];
  if (c == '"') {
    a->u.text[p->text_length] = 0;
    ++p->arg_count;
    return go(st_after_text);
  }
  if (p->text_length >= MAX_TEXT - 1) return fail(p);
  a->u.text[p->text_length++] = c;
  return go(st_text);
}
static state_fn st_after_text(struct line_parser *p, char c) { return c == ',' ? go(st_arg) : fail(p); }
static state_fn st_fail(struct line_parser *p, char c) {
  (void)c;
  p->failed = true;
  return go(st_fail);
}

/* Commands */
struct settings {
  int32_t baud;
  char apn[MAX_TEXT];
  uint8_t echo;
} settings = {.baud = 9600, .apn = "internet", .echo = 1};

/* Handlers return the reply's length without its null, or -1 to make execute answer ERROR. */
typedef int (*handler_fn)(const struct line_parser *p, char *reply, size_t room);

/* Writes nothing when the text and its null do not fit in room. */
static int put_text(char *reply, size_t room, const char *text) {
  size_t n = strlen(text);
  if (n + 1 > room) return -1;
  memcpy(reply, text, n + 1);
  return (int)n;
}

/* Digits come out lowest first and are copied back in reverse; the do loop gives 0 its one digit.
   Digits, sign and null must fit, so -12 needs a room of 4. */
static int put_number(char *reply, size_t room, int32_t v) {
  char digits[12];
  int n = 0;
  bool negative = v < 0;
  uint32_t u = negative ? (uint32_t)-v : (uint32_t)v;
  do {
    digits[n++] = (char)('0' + u % 10);
    u /= 10;
  } while (u);
  if ((size_t)n + negative + 1 > room) return -1;
  int at = 0;
  if (negative) reply[at++] = '-';
  while (n) reply[at++] = digits[--n];
  reply[at] = 0;
  return at;
}

static int do_baud(const struct line_parser *p, char *reply, size_t room) {
  if (p->query) return put_number(reply, room, settings.baud);
  if (p->args[0].u.number <= 0) return -1;
  settings.baud = p->args[0].u.number;
  return put_text(reply, room, "OK");
}
static int do_apn(const struct line_parser *p, char *reply, size_t room) {
  if (p->query) return put_text(reply, room, settings.apn);
  /* Both arrays are MAX_TEXT bytes and st_text has stored a null, so copying the whole array keeps
     the name terminated. */
  memcpy(settings.apn, p->args[0].u.text, sizeof settings.apn);
  return put_text(reply, room, "OK");
}
static int do_echo(const struct line_parser *p, char *reply, size_t room) {
  settings.echo = (uint8_t)(p->args[0].u.number != 0);
  return put_text(reply, room, "OK");
}

/* execute checks args and kind before calling run, except when the line is a query. */
static const struct command {
  const char *name;
  handler_fn run;
  uint8_t args;
  int kind;
} commands[] = {
    {"IPR", do_baud, 1, ARG_NUMBER},
    {"CGDCONT", do_apn, 1, ARG_TEXT},
    {"E", do_echo, 1, ARG_NUMBER},
};

/* Runs the line through the states, finds the command by name and leaves the answer in out, which
   must hold reply_room bytes. reply_room must not be 0, since it also sizes the local buffer. */
static int execute(const char *line, size_t reply_room, char *out) {
  struct line_parser p;
  state_fn state = go(st_start);
  char reply[reply_room];
  int result = -1;
  for (const char *c = line; *c; ++c) state = state.next(&p, *c);
  /* The extra ',' completes a number that the end of the line cut off. An empty line meets
     st_start here, which clears p and fails. */
  state = state.next(&p, ',');
  if (p.failed && !(p.arg_count > 0 && p.args[p.arg_count - 1].kind == ARG_NUMBER)) {
    if (!p.query) goto done;
  }
  for (size_t i = 0; i < sizeof commands / sizeof commands[0]; ++i) {
    const struct command *cmd = &commands[i];
    if (strcmp(cmd->name, p.name) != 0) continue;
    if (!p.query && (p.arg_count != cmd->args || (int)p.args[0].kind != cmd->kind)) goto done;
    result = cmd->run(&p, reply, sizeof reply);
    break;
  }
  if (result >= 0) memcpy(out, reply, (size_t)result + 1);
/* An unknown name, a mismatched argument and a refusing handler all arrive with a negative result. */
done:
  if (result < 0) put_text(out, reply_room, "ERROR");
  return result;
}

char last_reply[24];

/* AT+XYZ=1 matches no command, so one of the six lines fails and main returns 1. */
int main(void) {
  static const char *const script[] = {"AT+IPR=115200", "AT+IPR?", "AT+CGDCONT=\"m2m.net\"", "ATE=0", "AT+XYZ=1",
                                       "AT+CGDCONT?"};
  int failures = 0;
  for (size_t i = 0; i < sizeof script / sizeof *script; ++i)
    if (execute(script[i], sizeof last_reply, last_reply) < 0) ++failures;
  return failures;
}
