/* Defines one short that starts at zero, with the type as the very first token. */
short s;
