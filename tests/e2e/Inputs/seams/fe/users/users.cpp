void parse() { read_templates(); lookup_init(); }
void lookup_init() {}
