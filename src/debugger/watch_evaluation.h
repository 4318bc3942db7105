#pragma once
// Expressions the developer types (evaluate, breakpoint conditions, the values of
// setVariable): compiled by the assembler's compiler with the project's names and run by the
// engine's expression machine, as if at one frame of a stopped thread. The error reports of such
// an evaluation are taken and become its message: they neither stop the game nor show a dialog.

#include <cstdint>
#include <string>

struct ExecContext;
struct ObjectNode;

// Reads the sources below the source root (one per script, as the script list names them) and
// keeps their names; without them only the system variables have names. Tells the front end
// what it found.
void LoadProjectSymbols();
// Compares a script's line table with the one its source gives and warns once when they differ
// (the game was built from other sources).
void CheckScriptAgainstSource(uint32_t script, const int32_t* lines, int32_t count);

struct WatchValue {
    uint8_t mType = 0;  // kbn::kTypeInt, kTypeReal, kTypeString
    int64_t mInt = 0;
    double mReal = 0.0;
    std::string mText;  // Shift-JIS
};

// Evaluates `text` at a frame: `thread` (null for none) at call level `level` in `script`.
// `targetType` 0 takes the expression's own type; a value type makes the result one of that
// type (a text target needs a text). False with the message in `error`.
bool EvaluateAt(const std::string& text, ObjectNode* thread, int32_t level, uint32_t script, uint8_t targetType,
                WatchValue& out, std::string& error);
// The variable a whole expression names without subscripts ("list" or "list[]"), or -1.
int64_t NamedVariable(const std::string& text, uint32_t script);
// The name of a variable number as the front end shows it.
std::string VariableNameOf(uint32_t number);

// While alive, the frame's thread is the running one at the frame's call level (the system
// variables of parameters and loops read that level), and error reports are taken.
class FrameScope {
public:
    FrameScope(ObjectNode* thread, int32_t level);
    ~FrameScope();
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
    // The first report taken while alive (UTF-8), or empty.
    const std::string& Error() const;

private:
    ExecContext* mContext = nullptr;
    ObjectNode* mThreadNode = nullptr;
    int32_t mCommandIndex = 0;
    ExecContext* mFrameContext = nullptr;  // the frame's thread, whose depths are lent
    int8_t mCallDepth = 0, mBlockDepth = 0, mLoopDepth = 0;
    bool mEvaluating = false;
    std::string mOuterError;
};
