#pragma once
// Byte layouts of the compiled data files under "ksbin\" and the codes they carry. The engine's
// loaders and the tools that write these files (tools/kbnwrite, ksdump) share this one
// definition. All integers are little-endian; offsets are in bytes from the start of the file
// or of the record named. The scrambling key itself is in common/format_keys.h.

#include <cstddef>
#include <cstdint>

namespace kbn {

// ---------------------------------------------------------------------------------------------
// File names (Shift-JIS engine names: lower case, backslashes).

inline constexpr char kCommandTableName[] = "ksbin\\ksc.kbn";
inline constexpr char kScriptSetName[] = "ksbin\\kst.kbn";
inline constexpr char kScriptListName[] = "ksbin\\kst_list.kbn";
inline constexpr char kVariableFileName[] = "ksbin\\ksv.kbn";
inline constexpr char kLabelFileName[] = "ksbin\\ksl.kbn";
inline constexpr char kErrorTableName[] = "ksbin\\kse.kbn";
inline constexpr char kConfigName[] = "ksbin\\kscfg.kbn";
inline constexpr char kScriptNameFormat[] = "ksbin\\kst%05d.kbn";  // filled with the script number 0..65535
inline constexpr size_t kScriptNameLength = 18;                        // length of a formatted script name

// ---------------------------------------------------------------------------------------------
// Command table "ksbin\ksc.kbn".
//   header (16) | N command entries | 37 zero-ended texts | 256-byte key map
//   command entry:  name\0 | uint8 argument count A | A descriptors
//   descriptor:     name\0 | uint8 value kind | uint8 range code

inline constexpr size_t kCommandTableCountOffset = 8;   // int32 N, number of command entries
inline constexpr size_t kCommandTableHeaderSize = 16;   // entries start here
inline constexpr size_t kRuntimeErrorTextCount = 37;    // texts indexed by errno 0..36
inline constexpr size_t kKeyMapSize = 256;              // byte i: the input slot of key number i
inline constexpr size_t kKeyMapReadEntries = 129;       // entries 0..128 have readers
inline constexpr size_t kCommandSlotCount = 119;        // handler table size, slots 0..118

// Value kinds of an argument descriptor.
inline constexpr uint8_t kValueNumeric = 0;  // evaluated to an int64
inline constexpr uint8_t kValueString = 1;   // evaluated to a text
inline constexpr uint8_t kValueRaw = 2;      // the expression bytes are handed over unevaluated
// Any other kind is recorded but not evaluated; writers use 3 for the jump targets they store
// in the length field (IF, ELSE, LOOP).
inline constexpr uint8_t kValueUnevaluated = 3;

// Range codes of an argument descriptor (0 no check, 1..28 a bound check).
inline constexpr uint8_t kRangeNone = 0;
inline constexpr uint8_t kRangeNonNegative = 1;     // >= 0, 101010
inline constexpr uint8_t kRangePositive = 2;        // >= 1, 101010
inline constexpr uint8_t kRangeFirstBounded = 3;    // codes 3..23 are fixed intervals, 101000
inline constexpr uint8_t kRangeLastBounded = 23;
inline constexpr uint8_t kRangeColourOrNone = 24;   // -1 or 0..0xFFFFFF, 101020
inline constexpr uint8_t kRangeColour = 25;         // 0..0xFFFFFF, 101030
inline constexpr uint8_t kRangeScreenX = 26;        // 0..screen width - 1, 101000
inline constexpr uint8_t kRangeScreenY = 27;        // 0..screen height - 1, 101000
inline constexpr uint8_t kRangeWindowIndex = 28;    // 0..3, 101220 negative, 101210 above
inline constexpr uint8_t kRangeCodeCount = 29;

// Bounds of codes 3..23, indexed by code - 3: {minimum, maximum}.
struct RangeBounds {
    int32_t mMin;
    int32_t mMax;
};
inline constexpr RangeBounds kFixedRanges[21] = {
    {0, 1},    {0, 2},     {0, 3},    {1, 3},     {0, 4},      {0, 8},      {1, 8},
    {0, 15},   {0, 18},    {0, 256},  {1, 256},   {0, 512},    {0, 1024},   {1, 1024},
    {128, 1024}, {0, 2048}, {1, 2048}, {0, 8192}, {1, 8192},   {16, 8192},  {128, 8192},
};
static_assert(sizeof kFixedRanges / sizeof kFixedRanges[0] == kRangeLastBounded - kRangeFirstBounded + 1);

// ---------------------------------------------------------------------------------------------
// Compiled script "ksbin\kst%05d.kbn".
//   header (32) | section 1 command records | section 2 argument records
//   | section 3 expression bytes | section 4 line table
// Each section is scrambled on its own: byte i ^= ScriptKeyBytes()[i % 4].

inline constexpr size_t kScriptCommandCountOffset = 8;  // int32 N, number of commands
inline constexpr size_t kScriptSection1SizeOffset = 12; // int32 S1 = 4 * N
inline constexpr size_t kScriptSection2SizeOffset = 16; // int32 S2, argument records
inline constexpr size_t kScriptSection3SizeOffset = 20; // int32 S3, expression bytes
inline constexpr size_t kScriptSection4SizeOffset = 24; // int32 S4 = 4 * N
inline constexpr size_t kScriptHeaderSize = 32;         // section 1 starts here
inline constexpr size_t kScriptSectionCount = 4;

// Command record (section 1).
inline constexpr size_t kCommandRecordSize = 4;
inline constexpr size_t kCommandSlotOffset = 0;     // uint8 command slot
inline constexpr size_t kCommandArgCountOffset = 1; // uint8 argument count A
inline constexpr size_t kCommandExtraOffset = 2;    // uint16 extra value (call parameter counts)

// Argument record (section 2), A per command, command after command.
inline constexpr size_t kArgRecordSize = 12;
inline constexpr size_t kArgIdOffset = 0;        // uint8 argument id (descriptor position)
inline constexpr size_t kArgExprTypeOffset = 2;  // uint8 expression type 1..4
inline constexpr size_t kArgOperatorOffset = 3;  // uint8 LET operator; GOSUB: label index high byte
inline constexpr size_t kArgLengthOffset = 4;    // int32 expression length, or a command index
inline constexpr size_t kArgExprOffsetOffset = 8;// int32 offset of the expression in section 3
inline constexpr size_t kArgGosubLabelOffset = 2;// uint16 label index GOSUB stores at load time

// A GOTO whose constant label resolved at load time keeps the label index in the length field
// with this bit set; any of the top four bits marks a resolved index.
inline constexpr uint32_t kResolvedLabelFlag = 0x10000000u;
inline constexpr uint32_t kResolvedLabelTest = 0xF0000000u;
inline constexpr uint32_t kResolvedLabelMask = 0x0FFFFFFFu;

// Line table (section 4): one int32 source line per command.
inline constexpr size_t kLineEntrySize = 4;

// Argument ids and slots limits of the argument fetch.
inline constexpr size_t kArgIdLimit = 100;        // ids 0..99
inline constexpr size_t kArgPositionLimit = 103;  // at most 103 arguments per command

// Expression types (byte 2 of an argument record).
inline constexpr uint8_t kExprInt = 1;         // integer
inline constexpr uint8_t kExprReal = 2;        // real
inline constexpr uint8_t kExprStringInt = 3;   // string, integer arithmetic
inline constexpr uint8_t kExprStringReal = 4;  // string, real arithmetic

// Call parameter counts packed into the extra value x of GOSUB and RETURN.
constexpr uint32_t ExtraIntCount(uint16_t x) { return (x >> 3) & 31u; }
constexpr uint32_t ExtraRealCount(uint16_t x) { return ((x & 7u) << 2) + (x >> 14); }
constexpr uint32_t ExtraStringCount(uint16_t x) { return (x >> 9) & 31u; }
// The inverse for writers (counts up to 16; the real count is split across bits 0..2, 14..15).
constexpr uint16_t PackExtraCounts(uint32_t ints, uint32_t reals, uint32_t strings) {
    return static_cast<uint16_t>(((ints & 31u) << 3) | ((strings & 31u) << 9) | ((reals >> 2) & 7u) |
                                 ((reals & 3u) << 14));
}

// ---------------------------------------------------------------------------------------------
// Script set "ksbin\kst.kbn".

inline constexpr size_t kScriptSetVersionOffset = 4;   // int32, must be kEngineVersion
inline constexpr size_t kScriptSetVariableOffset = 8;  // int32 highest variable number V
inline constexpr size_t kScriptSetCountOffset = 12;    // int32, published as system variable 124
inline constexpr size_t kScriptSetSize = 16;
inline constexpr int32_t kEngineVersion = 481;

// ---------------------------------------------------------------------------------------------
// Script list "ksbin\kst_list.kbn".
//   header (12) | S records: int32 n | int32 L | L name bytes | 16 unused | int32 value

inline constexpr size_t kScriptListCountOffset = 8;  // int32 S, number of scripts
inline constexpr size_t kScriptListHeaderSize = 12;
inline constexpr size_t kScriptRecordNumberOffset = 0;   // int32 script number
inline constexpr size_t kScriptRecordLengthOffset = 4;   // int32 L, name length
inline constexpr size_t kScriptRecordNameOffset = 8;     // L bytes, no terminator
inline constexpr size_t kScriptRecordFixedSize = 28;     // record size is L + 28
inline constexpr size_t kScriptRecordValueAfterName = 16;// int32 value at 8 + L + 16

// ---------------------------------------------------------------------------------------------
// Variable file "ksbin\ksv.kbn".
//   header (10) | R records
//   record: int8 scope | uint8 category | uint16 script | uint16 number | uint8 type
//           | uint8 D | D x uint32 sizes | initial value

inline constexpr size_t kVariableCountOffset = 8;  // uint16 R
inline constexpr size_t kVariableHeaderSize = 10;
inline constexpr size_t kVarScopeOffset = 0;
inline constexpr size_t kVarCategoryOffset = 1;
inline constexpr size_t kVarScriptOffset = 2;
inline constexpr size_t kVarNumberOffset = 4;
inline constexpr size_t kVarTypeOffset = 6;
inline constexpr size_t kVarDimCountOffset = 7;
inline constexpr size_t kVarDimsOffset = 8;       // then 4 bytes per dimension, then the value
inline constexpr size_t kMaxDimensions = 8;
// Initial value: int64 (integer), float64 (real), or uint16 E + E expression bytes (string).

// Scopes.
inline constexpr int8_t kScopeGlobal = 1;
inline constexpr int8_t kScopeScriptLocal = 2;
inline constexpr int8_t kScopeKept = 3;  // global that the variable reset leaves alone

// Value types (also the type codes of VAR_INFO and system variable 70).
inline constexpr uint8_t kTypeNone = 0;
inline constexpr uint8_t kTypeInt = 1;
inline constexpr uint8_t kTypeReal = 2;
inline constexpr uint8_t kTypeString = 3;

inline constexpr uint32_t kFirstUserVariable = 1000;   // numbers below are system variables
inline constexpr int64_t kMaxElementCount = 4000000;   // largest declaration

// ---------------------------------------------------------------------------------------------
// Label file "ksbin\ksl.kbn".
//   header (12) | 256 x int32 first-index table | K records
//   record: uint8 L | L name bytes | uint32 hash | int32 command | uint16 script
//           | uint8 block depth | uint8 loop depth
// Records are in ascending order of the hash's top byte.

inline constexpr size_t kLabelCountOffset = 8;         // int32 K
inline constexpr size_t kLabelFirstIndexOffset = 12;   // 256 int32 entries
inline constexpr size_t kLabelFirstIndexCount = 256;
inline constexpr size_t kLabelRecordsOffset = 1036;
inline constexpr size_t kLabelRecordFixedSize = 13;    // record size is L + 13
inline constexpr size_t kLabelHashAfterName = 0;       // uint32 at 1 + L
inline constexpr size_t kLabelCommandAfterName = 4;    // int32 at 5 + L
inline constexpr size_t kLabelScriptAfterName = 8;     // uint16 at 9 + L
inline constexpr size_t kLabelBlockAfterName = 10;     // uint8 at 11 + L
inline constexpr size_t kLabelLoopAfterName = 11;      // uint8 at 12 + L

// ---------------------------------------------------------------------------------------------
// Error table "ksbin\kse.kbn".
//   header (16) | n entries: int32 number | zero-ended text

inline constexpr size_t kErrorTableCountOffset = 8;
inline constexpr size_t kErrorTableHeaderSize = 16;

// ---------------------------------------------------------------------------------------------
// Compiled configuration "ksbin\kscfg.kbn".

inline constexpr size_t kConfigWidthOffset = 16;           // int32 screen width
inline constexpr size_t kConfigHeightOffset = 20;          // int32 screen height
inline constexpr size_t kConfigShowFirstFrameOffset = 24;  // int32, low byte used
inline constexpr size_t kConfigImagePriorityOffset = 28;   // 8 bytes, bytes 0..4 used
inline constexpr size_t kConfigImagePriorityCount = 5;
inline constexpr size_t kConfigSoundPriorityOffset = 36;   // 4 bytes, bytes 0..1 used
inline constexpr size_t kConfigSoundPriorityCount = 2;
inline constexpr size_t kConfigThreadedFrameOffset = 40;   // int32 0 or 1
inline constexpr size_t kConfigDebugModeOffset = 44;       // int32, low byte used
inline constexpr size_t kConfigSoundModeOffset = 48;       // int32 0 none, 1 use, 2 required
inline constexpr size_t kConfigResizableOffset = 52;       // int32
inline constexpr size_t kConfigFramedOffset = 56;          // int32 1 framed, 0 pop-up
inline constexpr size_t kConfigReservedOffset = 60;        // 3 x int32 stored, not used
inline constexpr size_t kConfigReservedCount = 3;
inline constexpr size_t kConfigTitleLengthOffset = 76;     // uint16 n
inline constexpr size_t kConfigTitleOffset = 78;           // n bytes, no terminator
inline constexpr size_t kConfigMaxTitle = 128;

// ---------------------------------------------------------------------------------------------
// Expression machine.
//   instruction: uint8 opcode | uint16 operand length K | K operand bytes

inline constexpr size_t kInstructionHeaderSize = 3;
inline constexpr size_t kStackSlots = 1024;
inline constexpr size_t kStringBuffers = 1024;     // buffer 0 is never used: 1023 values
inline constexpr size_t kSubscriptLevels = 128;

// Variable operand of 'H', 'V', 'v': marker byte, uint16 variable number.
inline constexpr size_t kVariableOperandSize = 3;
inline constexpr uint8_t kMarkerBackquote = '`';   // reference marker kind 1
inline constexpr uint8_t kMarkerHash = '#';        // reference marker kind 2
inline constexpr uint8_t kMarkerValue = ' ';       // any other byte: the value is meant

// Opcodes.
inline constexpr uint8_t kOpInt8 = 'B';        // int8 constant
inline constexpr uint8_t kOpInt16 = 'W';       // int16 constant
inline constexpr uint8_t kOpInt32 = 'I';       // int32 constant
inline constexpr uint8_t kOpInt64 = 'L';       // int64 constant
inline constexpr uint8_t kOpReal = 'F';        // float64 constant
inline constexpr uint8_t kOpString = 'M';      // delimiter byte, text, delimiter
inline constexpr uint8_t kOpVariable = 'H';    // push a variable (element 0) or its reference
inline constexpr uint8_t kOpSubscript = 'V';   // open a subscript list of an array variable
inline constexpr uint8_t kOpClose = ')';       // close the subscript list, push the element
inline constexpr uint8_t kOpWhole = 'v';       // name a whole variable, push 0
inline constexpr uint8_t kOpNegate = 'R';
inline constexpr uint8_t kOpToString = 's';
inline constexpr uint8_t kOpToNumber = 'i';
inline constexpr uint8_t kOpAdd = '+';
inline constexpr uint8_t kOpSub = '-';
inline constexpr uint8_t kOpMul = '*';
inline constexpr uint8_t kOpDiv = '/';
inline constexpr uint8_t kOpMod = '%';
inline constexpr uint8_t kOpEqual = '=';
inline constexpr uint8_t kOpNotEqual = '!';
inline constexpr uint8_t kOpGreater = '>';
inline constexpr uint8_t kOpLess = '<';
inline constexpr uint8_t kOpGreaterEqual = 'Z';
inline constexpr uint8_t kOpLessEqual = 'S';
inline constexpr uint8_t kOpLogicalAnd = '&';
inline constexpr uint8_t kOpLogicalOr = '|';
inline constexpr uint8_t kOpBitAnd = 'A';
inline constexpr uint8_t kOpBitOr = 'O';
inline constexpr uint8_t kOpBitXor = '^';
inline constexpr uint8_t kOpSeparator = ',';

// Expression modes of the machine (result, arithmetic).
inline constexpr uint8_t kModeInt = 1;          // integer, integer arithmetic
inline constexpr uint8_t kModeReal = 2;         // real, real arithmetic
inline constexpr uint8_t kModeStringInt = 3;    // string, integer arithmetic
inline constexpr uint8_t kModeStringReal = 4;   // string, real arithmetic

// ---------------------------------------------------------------------------------------------
// Command slots the script machine itself refers to.

inline constexpr uint8_t kSlotGoto = 43;
inline constexpr uint8_t kSlotGosub = 44;
inline constexpr uint8_t kSlotIf = 45;
inline constexpr uint8_t kSlotLoop = 56;
inline constexpr uint8_t kSlotMessageText = 106;
// Slots whose records the assembler lays out itself (jump targets, marks, call counts).
inline constexpr uint8_t kSlotElse = 11;
inline constexpr uint8_t kSlotBranchEnd = 46;
inline constexpr uint8_t kSlotIfEnd = 49;
inline constexpr uint8_t kSlotLet = 54;
inline constexpr uint8_t kSlotLoopEnd = 59;
inline constexpr uint8_t kSlotReturn = 77;
inline constexpr uint8_t kSlotMessageEnd = 79;
inline constexpr uint8_t kSlotThreadStart = 93;
// Slots after which a script does not go on to the next command.
inline constexpr uint8_t kSlotEndProgram = 14;
inline constexpr uint8_t kSlotThreadEnd = 94;

// The label the SYSTEM thread starts at.
inline constexpr char kSystemStartLabel[] = "SYSTEM_START";

}  // namespace kbn
