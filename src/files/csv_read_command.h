#pragma once
// CSV_READ (slot 8): a comma-separated file into a string array, or the count of its fields.

#include <cstdint>

int8_t CsvReadCommand();
