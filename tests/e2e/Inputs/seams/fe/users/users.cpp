// Control enters the lowering stops through lower, which calls lower_templates first and
// stops_quietly second.
void parse() { read_templates(); lookup_init(); }
void lookup_init() {}
void lower(int* entry, int count) { lower_templates(entry); stops_quietly(count); }
