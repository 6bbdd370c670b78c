/* A string literal with an escape: its label carries the text, backslash included. */
const char *text = "a\n";
int main(void) { return text[0] + text[1]; }
