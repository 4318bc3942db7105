#pragma once
// System variables 0..999: values produced when read. Each number has an integer, a real and a
// string reader, chosen by the variable's declared type; the script machine fills the readers
// of its own state, and subsystems bind the numbers whose state they own. Until bound, a
// number reads 0, 0.0 or the empty text.

#include <cstdint>
#include <string>

using IntSystemReader = int64_t (*)(uint32_t number, int64_t p);
using RealSystemReader = double (*)(uint32_t number, int64_t p);
using StringSystemReader = void (*)(uint32_t number, int64_t p, std::string& out);

void BindIntSystemVariable(uint32_t number, IntSystemReader reader);
void BindRealSystemVariable(uint32_t number, RealSystemReader reader);
void BindStringSystemVariable(uint32_t number, StringSystemReader reader);
// Fills every reader with the script machine's own (and the defaults).
void ResetSystemVariableReaders();

int64_t ReadIntSystemVariable(uint32_t number, int64_t p);
double ReadRealSystemVariable(uint32_t number, int64_t p);
void ReadStringSystemVariable(uint32_t number, int64_t p, std::string& out);

// Variables 5, 6 and 7 from the machine's total and available memory in bytes: the total, the
// load in percent and the available bytes, each as large as it is (a count beyond the 63 bits
// of a script integer reads the largest one).
int64_t MemoryVariable(uint32_t number, uint64_t total, uint64_t available);

// The per-slot input counters of the input state (1024 slots each), which the key and
// joystick variables read through the key map. Null until the input state binds them.
void SetInputCounters(const int64_t* keyCounter, const int64_t* keyPressCount);

// Whether a number is one of the dereferencing variables (50, 51, 52, 70), which take a
// variable reference as their parameter.
constexpr bool IsDereferenceVariable(uint32_t number) {
    return number == 50 || number == 51 || number == 52 || number == 70;
}
