// Writes the seeds of fuzz_expression into the folder named on the command line: one file per
// entry point and expression form (control byte, then the expression's instructions).

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// An instruction is the opcode, the operand's length as 16 bits with the low byte first, then the
// operand. Op('B', {7}) gives 'B', 1, 0, 7, and an operator without operand is three bytes long.
Bytes Op(char opcode, Bytes operand = {}) {
    Bytes b{static_cast<uint8_t>(opcode), static_cast<uint8_t>(operand.size()),
            static_cast<uint8_t>(operand.size() >> 8)};
    b.insert(b.end(), operand.begin(), operand.end());
    return b;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The operand is the marker followed by the variable number, low byte first: number 1000 with the
// default marker gives ' ', 0xE8, 3.
Bytes Variable(char opcode, uint16_t number, char marker = ' ') {
    return Op(opcode, {static_cast<uint8_t>(marker), static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8)});
}

// The quotes belong to the operand and count in its length, so "cd" is stored with length 4.
Bytes Text(const std::string& s) {
    Bytes operand{'"'};
    operand.insert(operand.end(), s.begin(), s.end());
    operand.push_back('"');
    return Op('M', operand);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 1;
    const Bytes one = Op('B', {1}), seven = Op('B', {7});
    const Bytes real = Op('F', {0, 0, 0, 0, 0, 0, 0xF8, 0x3F});  // 1.5
    // The control byte must match what fuzz_expression unpacks: bits 0 and 1 pick the entry point,
    // bits 2 and 3 the type less one, 0x10 reference only, 0x20 load mode. So 0x07 is EvalString
    // with type 2, and 0x23 is EvalString with type 1 in load mode.
    const std::vector<std::pair<uint8_t, Bytes>> seeds = {
        {0x00, seven + one + Op('+') + Op('W', {0x10, 0x27}) + Op('*') + seven + Op('%')},
        {0x01, real + Op('I', {3, 0, 0, 0}) + Op('/') + Op('R')},
        {0x02, real + real + Op('Z') + real + Op('&')},
        {0x03, Text("ab\\n") + Text("cd") + Op('+') + seven + Op('s') + Op('+')},
        {0x07, real + Op('s') + Text("12.5") + Op('i') + Op('s') + Op('+')},
        {0x00, Variable('V', 1000) + one + Op('B', {2}) + Op(')') + Variable('H', 1003) + Op('=')},
        {0x00, Variable('V', 50) + Op('L', {0, 0, 0, 0, 0xE8, 3, 0, 0}) + one + Op(')')},
        {0x03, Variable('V', 1002, '#') + Op('B', {2}) + Op(')') + Op('s') + Variable('H', 1002) + Op('+')},
        {0x10, Variable('V', 1003) + Op('B', {4}) + Op('B', {5}) + Op(')') + Variable('v', 1000)},
        {0x23, Text("label") + Variable('H', 1003) + Op('s') + Op('+')},
    };
    // The folder must already exist, because fopen does not create it; a failed open ends the run
    // with 1 and keeps the seeds written so far.
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::string path = std::string(argv[1]) + "/seed" + std::to_string(i);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr) return 1;
        std::fputc(seeds[i].first, f);
        std::fwrite(seeds[i].second.data(), 1, seeds[i].second.size(), f);
        std::fclose(f);
    }
    return 0;
}
