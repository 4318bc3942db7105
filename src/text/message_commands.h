#pragma once
// The commands that build the message: MESSAGE_TEXT (slot 106) appends the compiled text,
// MESSAGE_SET (96) configures the message, MESSAGE_VALUE (110) appends a value's text,
// MESSAGE_END (79) closes the message and makes the thread wait, MESSAGE_GET (97) reads
// settings back.

#include <cstdint>

int8_t MessageTextCommand();
int8_t MessageSetCommand();
int8_t MessageValueCommand();
int8_t MessageEndCommand();
int8_t MessageGetCommand();
