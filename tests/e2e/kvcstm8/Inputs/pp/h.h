/* Declares one variable that shows the header was read. */
int from_header;
