// The command pass: labels, commands with their arguments, the block statements IF / ELSEIF /
// ELSE / END and LOOP / END, LET, message text and MESSAGE_END.

#include <algorithm>

#include "assembler_context.h"
#include "common/cp932.h"
#include "common/kbn_layout.h"

namespace ksasm {

namespace {

struct Assignment {
    std::string_view mSymbol;
    uint8_t mOperator;
};

// The numbers are the operator codes stored in the argument record. Code 0 is also the default of
// BuiltArgument::mOperator, so a record that never sets it, such as the one for "*NAME", is a
// plain assignment.
constexpr Assignment kAssignments[] = {{"=", 0},  {"+=", 1}, {"-=", 2}, {"*=", 3}, {"/=", 4},
                                       {"%=", 5}, {"&=", 6}, {"|=", 7}, {"^=", 8}};

bool IsSymbol(const Token& t, std::string_view text) { return t.mKind == TokenKind::Symbol && t.mText == text; }
bool IsWord(const Token& t, std::string_view text) { return t.mKind == TokenKind::Identifier && t.mText == text; }

// Gives -1 for anything that is no assignment. Callers must test for a negative result, since 0 is
// the code of "=".
int AssignmentOperator(const Token& t) {
    if (t.mKind != TokenKind::Symbol) return -1;
    for (const Assignment& a : kAssignments)
        if (a.mSymbol == t.mText) return a.mOperator;
    return -1;
}

// The argument ids that carry call values, per kind (integers, reals, texts): the first id
// and the number of places.
struct CallValueIds {
    uint8_t mSlot;
    uint8_t mFirst[3];
    uint8_t mCount[3];
};

// Each row needs ranges that match the argument ids of its command. For a thread start the
// integers are ids 4 to 13, the reals 14 to 23 and the texts 24 to 33.
constexpr CallValueIds kCallValueIds[] = {
    {kbn::kSlotGosub, {1, 17, 33}, {16, 16, 16}},
    {kbn::kSlotReturn, {0, 16, 32}, {16, 16, 16}},
    {kbn::kSlotThreadStart, {4, 14, 24}, {10, 10, 10}},
};

// The extra value of a call: for each kind, the highest place given.
uint16_t CallCounts(uint8_t slot, const std::vector<BuiltArgument>& args) {
    for (const CallValueIds& ids : kCallValueIds) {
        if (ids.mSlot != slot) continue;
        // A count is the highest place used, not the number of arguments, so gaps are included: a
        // GOSUB given ids 1 and 3 has 3 - 1 + 1 = 3 integers although place 2 is missing.
        uint32_t counts[3] = {};
        for (const BuiltArgument& arg : args)
            for (int k = 0; k < 3; ++k)
                if (arg.mId >= ids.mFirst[k] && arg.mId < ids.mFirst[k] + ids.mCount[k])
                    counts[k] = std::max<uint32_t>(counts[k], arg.mId - ids.mFirst[k] + 1u);
        return kbn::PackExtraCounts(counts[0], counts[1], counts[2]);
    }
    return 0;
}

// The commands after which the next one is not reached by simply running on. The result feeds
// mEndsFlow, from which FinishScript decides on its warning; GOSUB is not among them, so a script
// that ends in one is still warned about.
bool LeavesScript(uint8_t slot) {
    return slot == kbn::kSlotEndProgram || slot == kbn::kSlotGoto || slot == kbn::kSlotReturn ||
           slot == kbn::kSlotThreadEnd;
}

// What to tell a writer who names a command that is written by a statement of its own.
const char* StatementHint(uint8_t slot) {
    // These slots depend on the block or assignment handling in CompileStatement, which a plain
    // argument list would bypass. Null means the command is written in the ordinary way.
    switch (slot) {
        case kbn::kSlotIf:
        case kbn::kSlotElse:
        case kbn::kSlotBranchEnd:
        case kbn::kSlotIfEnd: return "is written as a block: IF cond ... ELSEIF cond ... ELSE ... END";
        case kbn::kSlotLoop:
        case kbn::kSlotLoopEnd: return "is written as a block: LOOP count ... END";
        case kbn::kSlotLet: return "is written as LET target = value (or +=, -=, *=, /=, %=, &=, |=, ^=)";
        default: return nullptr;
    }
}

}  // namespace

// Turns one statement into commands of its script, or reports a mistake and returns. Statements
// must come in source order, because open blocks, label positions and the flow state carry over in
// ScriptState from one call to the next; FinishScript then checks what is left over. Message lines
// are recognised before tokenizing, since their text need not form valid tokens.
void AssemblerContext::CompileStatement(int script, const Statement& statement) {
    // Labels, label uses and emitted commands all take their place in the source from these two
    // members, so they are set before anything else.
    mFile = statement.mFile;
    mLine = statement.mLine;
    ScriptState& state = mScripts[static_cast<size_t>(script)];
    std::string_view text = statement.mText;
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t")));

    // Appends one command and returns its index, which serves as a jump target. Every call
    // overwrites mEndsFlow, so the flag describes only the last command. The call counts are
    // worked out before `args` is moved away.
    auto emit = [&](uint8_t slot, std::vector<BuiltArgument> args) {
        state.mEndsFlow = LeavesScript(slot);
        state.mLastLine = mLine;
        BuiltCommand command;
        command.mSlot = slot;
        command.mLine = mLine;
        command.mExtra = CallCounts(slot, args);
        command.mArgs = std::move(args);
        return state.mBuilder.Emit(std::move(command));
    };

    if (text.front() == '>') {
        // Message text: the bytes after ">" (and one blank) are the text, as they stand.
        text.remove_prefix(1);
        // Only one blank is dropped: ">  Hi" keeps the second one and gives " Hi".
        if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        BuiltArgument arg;
        std::string bytes, error;
        // The text has no quotes around it, so the escape for a quote is turned off by the last
        // argument.
        if (!DecodeSourceText(text, bytes, error, false)) {
            Error(error);
            return;
        }
        // The record holds the raw text bytes here, not instructions of the expression machine.
        arg.mType = kbn::kExprStringInt;
        arg.mExpression.assign(bytes.begin(), bytes.end());
        emit(kbn::kSlotMessageText, {std::move(arg)});
        return;
    }

    std::vector<Token> tokens;
    std::string error;
    if (!Tokenize(text, tokens, error)) {
        Error(error);
        return;
    }

    // The tests run in an order that never reads past the End token: tokens[2] is looked at only
    // when tokens[1] is an identifier and so has a token after it. A blank after the "*" is
    // refused.
    if (IsSymbol(tokens[0], "*")) {
        if (tokens[1].mKind != TokenKind::Identifier || tokens[1].mSpaceBefore ||
            tokens[2].mKind != TokenKind::End) {
            Error("a label line is *NAME and nothing else");
            return;
        }
        DeclareLabel(script, tokens[1].mText);
        return;
    }
    if (tokens[0].mKind != TokenKind::Identifier) {
        Error("expected a command, a label or a statement");
        return;
    }
    const std::string& word = tokens[0].mText;
    size_t pos = 1;

    // The three words share the parsing of a condition or count and part ways once both records
    // are ready. An ELSEIF works on the open block, while IF and LOOP open a new one.
    if (word == "IF" || word == "ELSEIF" || word == "LOOP") {
        CompiledExpression expr;
        uint8_t type = 0;
        // Only LOOP may stand without an expression; IF and ELSEIF go on to the parser and need
        // one.
        bool endless = word == "LOOP" && tokens[pos].mKind == TokenKind::End;
        if (endless) {
            // An endless loop: the count -1.
            AppendInstruction(expr.mBytes, kbn::kOpInt8, {0xFF});
        } else if (!ParseTypedExpression(script, tokens, pos, expr, type)) {
            return;
        }
        if (tokens[pos].mKind != TokenKind::End) {
            Error("unexpected \"" + tokens[pos].mText + "\" after the " + word + " expression");
            return;
        }
        BuiltArgument cond;
        // A written type prefix wins; 0 means there was none and the type follows from the
        // expression. The endless count has no prefix and keeps the default static type, integer.
        cond.mType = type ? type : DefaultExpressionType(expr, kbn::kValueRaw);
        cond.mExpression = std::move(expr.mBytes);
        // A placeholder: the target stays 0 until SetTarget fills it in when the command it leads
        // to has been emitted.
        BuiltArgument target;
        target.mIsTarget = true;
        if (word == "ELSEIF") {
            // Checked before the first emit, so a misplaced ELSEIF adds no commands. Refusing
            // loops and blocks with an ELSE also guarantees that mPendingBranch holds a value
            // below.
            if (state.mBlocks.empty() || state.mBlocks.back().mIsLoop || state.mBlocks.back().mHasElse) {
                Error("ELSEIF without an open IF (or after its ELSE)");
                return;
            }
            Block& block = state.mBlocks.back();
            // The branch before is closed first, and its failed condition then jumps to the ELSE
            // command, not to this one. With IF at 0 and one command at 1, the branch end is 2 and
            // the ELSE is 3, so target 1 of the IF becomes 3.
            emit(kbn::kSlotBranchEnd, {});
            target.mId = 1;
            size_t index = emit(kbn::kSlotElse, {std::move(cond), target});
            state.mBuilder.SetTarget(block.mPendingBranch->first, block.mPendingBranch->second,
                                     static_cast<int32_t>(index));
            // This condition now waits for the next branch. The pair holds a command index and a
            // position in mArgs, where the target comes second after the condition.
            block.mPendingBranch = std::make_pair(index, size_t{1});
            return;
        }
        Block block;
        block.mLine = mLine;
        block.mIsLoop = word == "LOOP";
        block.mEndless = endless;
        std::vector<BuiltArgument> args{std::move(cond)};
        target.mId = 1;
        args.push_back(target);
        // A loop has one target, its end. An IF has two: position 1 for the next branch and
        // position 2 for the end of the whole block. Positions and ids agree here, which the
        // SetTarget calls rely on.
        if (!block.mIsLoop) {
            target.mId = 2;
            args.push_back(target);
        }
        block.mHead = emit(block.mIsLoop ? kbn::kSlotLoop : kbn::kSlotIf, std::move(args));
        // Loops leave this unset, and the checks on ELSEIF and ELSE keep them from reading it.
        if (!block.mIsLoop) block.mPendingBranch = std::make_pair(block.mHead, size_t{1});
        state.mBlocks.push_back(block);
        return;
    }

    if (word == "ELSE" || word == "END") {
        if (tokens[1].mKind != TokenKind::End) {
            Error(word + " takes nothing after it");
            return;
        }
        // END closes the innermost block of either kind, while ELSE needs that block to be an IF
        // that has no ELSE yet.
        if (state.mBlocks.empty() || (word == "ELSE" && (state.mBlocks.back().mIsLoop || state.mBlocks.back().mHasElse))) {
            Error(word == "ELSE" ? "ELSE without an open IF (or a second ELSE)" : "END without an open IF or LOOP");
            return;
        }
        Block& block = state.mBlocks.back();
        if (word == "ELSE") {
            emit(kbn::kSlotBranchEnd, {});
            // An ELSE without records has no condition that could fail. Nothing is pending
            // afterwards, and mHasElse makes a later ELSEIF or ELSE of this block an error.
            size_t index = emit(kbn::kSlotElse, {});
            state.mBuilder.SetTarget(block.mPendingBranch->first, block.mPendingBranch->second,
                                     static_cast<int32_t>(index));
            block.mPendingBranch.reset();
            block.mHasElse = true;
            return;
        }
        size_t end = emit(block.mIsLoop ? kbn::kSlotLoopEnd : kbn::kSlotIfEnd, {});
        // Has to follow the emit, which has just set the flag itself. What comes after an endless
        // loop counts as not reached, so a script may finish with one. Any other END counts as
        // running on, even when every branch inside leaves the script.
        state.mEndsFlow = block.mEndless;
        // Only the end target of the head is filled in: position 1 for a loop, position 2 for an
        // IF. A branch target that is still pending keeps its 0. The block is popped last because
        // `block` refers to the element on the stack.
        state.mBuilder.SetTarget(block.mHead, block.mIsLoop ? 1 : 2, static_cast<int32_t>(end));
        state.mBlocks.pop_back();
        return;
    }

    if (word == "LET") {
        std::unique_ptr<Expr> targetTree;
        // The target is read as an ordinary expression, which allows elements with subscripts;
        // whether it can be assigned to is decided afterwards by mIsVariable.
        if (!ParseExpression(tokens, pos, targetTree, error)) {
            Error(error);
            return;
        }
        CompiledExpression target;
        if (!CompileExpression(*targetTree, [&](std::string_view name) { return Lookup(script, name); }, target,
                               error)) {
            Error(error);
            return;
        }
        // `pos` now stands behind the target, where the operator belongs.
        int op = AssignmentOperator(tokens[pos]);
        if (!target.mIsVariable || op < 0) {
            Error(!target.mIsVariable ? "LET needs a variable to assign to" : "expected an assignment operator");
            return;
        }
        ++pos;
        CompiledExpression value;
        uint8_t type = 0;
        if (!ParseTypedExpression(script, tokens, pos, value, type)) return;
        if (tokens[pos].mKind != TokenKind::End) {
            Error("unexpected \"" + tokens[pos].mText + "\" after the value");
            return;
        }
        // Record 0 holds the target and the operator, record 1 the value. The target's type is the
        // integer one whatever the variable holds; only the value record carries a type chosen
        // from its expression or prefix.
        BuiltArgument targetArg;
        targetArg.mType = kbn::kExprInt;
        targetArg.mOperator = static_cast<uint8_t>(op);
        targetArg.mExpression = std::move(target.mBytes);
        BuiltArgument valueArg;
        valueArg.mId = 1;
        valueArg.mType = type ? type : DefaultExpressionType(value, kbn::kValueRaw);
        valueArg.mExpression = std::move(value.mBytes);
        emit(kbn::kSlotLet, {std::move(targetArg), std::move(valueArg)});
        return;
    }

    int slot = FindCommand(mLanguage, word);
    if (slot < 0) {
        Error("unknown command " + word);
        return;
    }
    // IF, ELSE, LOOP and LET have already been dealt with above, so this catches the remaining
    // command names that share those slots, such as the block ends.
    if (const char* hint = StatementHint(static_cast<uint8_t>(slot))) {
        Error(word + " " + hint);
        return;
    }
    std::vector<BuiltArgument> args;
    if (slot == kbn::kSlotMessageEnd || slot == kbn::kSlotMessageText) {
        BuiltArgument record;
        if (!SpecialRecord(static_cast<uint8_t>(slot), tokens, pos, record)) return;
        args.push_back(std::move(record));
    } else {
        if (!ParseArguments(script, static_cast<uint8_t>(slot), tokens, pos, args)) return;
        // The message spells the limit out as a number, so it has to change together with the
        // constant.
        if (args.size() > kbn::kArgPositionLimit) {
            Error("a command takes at most 103 arguments");
            return;
        }
    }
    emit(static_cast<uint8_t>(slot), std::move(args));
}

// MESSAGE_TEXT TEXT="..." takes the text's bytes as the record's bytes; MESSAGE_END
// [MARK1=n] [, MARK2=n] writes the two marks into its one record (0 when not given).
bool AssemblerContext::SpecialRecord(uint8_t slot, const std::vector<Token>& tokens, size_t pos, BuiltArgument& out) {
    // Each test must succeed before the next token is read, which keeps the lookahead from passing
    // the End token. The string token already holds Shift-JIS bytes, so it can be copied as it is,
    // just like a line that starts with ">".
    if (slot == kbn::kSlotMessageText) {
        if (!IsWord(tokens[pos], "TEXT") || !IsSymbol(tokens[pos + 1], "=") ||
            tokens[pos + 2].mKind != TokenKind::String || tokens[pos + 3].mKind != TokenKind::End) {
            Error("MESSAGE_TEXT is written MESSAGE_TEXT TEXT=\"...\" (or as a line starting with \">\")");
            return false;
        }
        out.mType = kbn::kExprStringInt;
        out.mExpression.assign(tokens[pos + 2].mText.begin(), tokens[pos + 2].mText.end());
        return true;
    }
    out.mIsMarks = true;
    bool given[2] = {};
    while (tokens[pos].mKind != TokenKind::End) {
        int mark = IsWord(tokens[pos], "MARK1") ? 0 : IsWord(tokens[pos], "MARK2") ? 1 : -1;
        // A negative `mark` stops the test before `given` is indexed, and the choice of message
        // below guards it in the same way. A mark given earlier gets the message about repetition,
        // other mistakes the general one.
        if (mark < 0 || !IsSymbol(tokens[pos + 1], "=") || given[mark]) {
            Error(mark < 0 || !given[mark] ? "MESSAGE_END takes MARK1=n and MARK2=n"
                                           : "a mark of MESSAGE_END is given twice");
            return false;
        }
        given[mark] = true;
        pos += 2;
        int64_t value = 0;
        // The value is cut to its low 32 bits when stored, so -1 is written as 0xFFFFFFFF.
        if (!ConstantInteger(tokens, pos, value)) return false;
        (mark == 0 ? out.mMark1 : out.mMark2) = static_cast<uint32_t>(value);
        if (IsSymbol(tokens[pos], ",")) ++pos;
        else if (tokens[pos].mKind != TokenKind::End) {
            Error("expected \",\" between the marks");
            return false;
        }
    }
    return true;
}

// Registers a label at the position of the next command. One index serves all scripts, so a name
// must be unique across the whole set of sources, and the message for a duplicate names the file
// as well as the line. Names are compared as Shift-JIS bytes.
void AssemblerContext::DeclareLabel(int script, const std::string& name) {
    Label label;
    if (!LabelBytes(name, label.mName)) return;
    if (mLabelIndex.count(label.mName)) {
        const Label& first = mLabels[mLabelIndex[label.mName]];
        Error("the label *" + name + " is already defined at " + first.mFile + ":" + std::to_string(first.mLine));
        return;
    }
    const ScriptState& state = mScripts[static_cast<size_t>(script)];
    size_t blocks = 0, loops = 0;
    // Open loops and open IF blocks are counted apart: a label in a LOOP inside an IF gets 1 and
    // 1.
    for (const Block& block : state.mBlocks) (block.mIsLoop ? loops : blocks)++;
    label.mSourceName = name;
    label.mScript = script;
    // The command with this index does not exist yet; FinishScript reports the label if none
    // follows.
    label.mCommand = static_cast<int32_t>(state.mBuilder.NextIndex());
    // Capped because the fields are one byte wide: a depth of 256 would otherwise be stored as 0.
    label.mBlockDepth = static_cast<uint8_t>(std::min<size_t>(blocks, 255));
    label.mLoopDepth = static_cast<uint8_t>(std::min<size_t>(loops, 255));
    label.mFile = mFile;
    label.mLine = mLine;
    // Taken before the push, when the size equals the index the new label is about to get.
    mLabelIndex[label.mName] = mLabels.size();
    mLabels.push_back(std::move(label));
}

// The limit counts bytes after conversion, so a name made of two-byte characters can have at most
// 127 of them. On failure the error is already reported and `out` is unchanged.
bool AssemblerContext::LabelBytes(const std::string& name, std::string& out) {
    std::optional<std::string> sjis = Utf8ToCp932Strict(name);
    if (!sjis || sjis->size() > 255) {
        Error(sjis ? "the label name " + name + " is longer than 255 bytes"
                   : "the label name " + name + " has a character without a Shift-JIS form");
        return false;
    }
    out = std::move(*sjis);
    return true;
}

// To be called once the last statement of the script is compiled, since it judges the final flow
// state, the blocks still open and the final number of commands.
void AssemblerContext::FinishScript(int script) {
    ScriptState& state = mScripts[static_cast<size_t>(script)];
    // An empty script gets no warning, and neither does one with open blocks, which is reported as
    // an error just below.
    if (state.mBuilder.NextIndex() > 0 && !state.mEndsFlow && state.mBlocks.empty())
        Warning(state.mSource->mPath, state.mLastLine,
                "the script can run past its last command (the engine stops there with error 901050): end it "
                "with END_PROGRAM, RETURN, THREAD_END or a GOTO");
    for (const Block& block : state.mBlocks)
        Error(state.mSource->mPath, block.mLine, std::string(block.mIsLoop ? "LOOP" : "IF") + " is not closed with END");
    // A label whose index equals the number of commands points past the end and has nothing to
    // jump to.
    for (const Label& label : mLabels)
        if (label.mScript == script && label.mCommand == static_cast<int32_t>(state.mBuilder.NextIndex()))
            Error(label.mFile, label.mLine, "the label *" + label.mSourceName + " has no command after it");
}

// Reads the arguments up to the End token and returns them sorted by id. `pos` is a copy, so the
// caller's position does not move. On a mistake it returns false, and `out` may then hold the
// arguments read so far.
bool AssemblerContext::ParseArguments(int script, uint8_t slot, const std::vector<Token>& tokens, size_t pos,
                                      std::vector<BuiltArgument>& out) {
    const CommandDefinition& command = mLanguage.mCommands[slot];
    // One flag for each value of the one-byte id in a record.
    std::vector<bool> given(256);
    while (tokens[pos].mKind != TokenKind::End) {
        BuiltArgument arg;
        int id = -1;
        CompiledExpression expr;
        uint8_t type = 0;
        if (IsSymbol(tokens[pos], "*")) {
            // "*NAME" is short for LABEL="NAME".
            id = FindArgument(command, "LABEL");
            const Token& name = tokens[pos + 1];
            if (id < 0 || name.mKind != TokenKind::Identifier || name.mSpaceBefore) {
                Error(id < 0 ? command.mName + " takes no label" : "expected a label name after \"*\"");
                return false;
            }
            // The name is compiled as a string literal, so it takes the same path below as
            // LABEL="NAME" and is recorded as a label use. The variable lookup can be left empty
            // because a literal has no variable to look up.
            Expr literal;
            literal.mKind = Expr::Kind::String;
            if (!LabelBytes(name.mText, literal.mText)) return false;
            std::string error;
            if (!CompileExpression(literal, {}, expr, error)) {
                Error(error);
                return false;
            }
            pos += 2;
        } else {
            if (tokens[pos].mKind != TokenKind::Identifier) {
                Error("expected an argument name");
                return false;
            }
            id = FindArgument(command, tokens[pos].mText);
            if (id < 0) {
                Error(command.mName + " has no argument " + tokens[pos].mText);
                return false;
            }
            int op = AssignmentOperator(tokens[pos + 1]);
            if (op < 0) {
                Error("expected \"=\" (or an assignment operator) after " + tokens[pos].mText);
                return false;
            }
            // Arguments accept the compound operators too; the code travels in the record.
            arg.mOperator = static_cast<uint8_t>(op);
            pos += 2;
            if (!ParseTypedExpression(script, tokens, pos, expr, type)) return false;
        }
        const ArgumentDefinition& def = command.mArgs[static_cast<size_t>(id)];
        if (def.mKind == kValueUnevaluated) {
            Error(def.mName + " is written by the assembler");
            return false;
        }
        // Tested by id, so the short and the long form clash as well: GOTO *A, LABEL="B" is a
        // repeated argument.
        if (given[static_cast<size_t>(id)]) {
            Error("the argument " + def.mName + " is given twice");
            return false;
        }
        given[static_cast<size_t>(id)] = true;
        // Only a label written as a constant can be recorded; one that is computed is not known
        // until the script runs. The place is kept with the name for a later message.
        if (def.mName == "LABEL" && expr.mIsConstantString &&
            (slot == kbn::kSlotGoto || slot == kbn::kSlotGosub || slot == kbn::kSlotThreadStart))
            mLabelUses.push_back({expr.mConstantString, mFile, mLine});
        CheckArgument(command, def, expr, type);
        arg.mId = static_cast<uint8_t>(id);
        arg.mType = type ? type : DefaultExpressionType(expr, def.mKind);
        arg.mExpression = std::move(expr.mBytes);
        out.push_back(std::move(arg));
        // A comma promises another argument, so one at the end of the line is an error.
        if (IsSymbol(tokens[pos], ",")) {
            ++pos;
            if (tokens[pos].mKind == TokenKind::End) {
                Error("an argument is missing after \",\"");
                return false;
            }
        } else if (tokens[pos].mKind != TokenKind::End) {
            Error("expected \",\" between arguments, found \"" + tokens[pos].mText + "\"");
            return false;
        }
    }
    // Records go in argument-id order, whatever order the source gives them in.
    std::vector<size_t> order(out.size());
    // Sorts positions instead of the records themselves, then moves each record once. Ids 5, 2, 9
    // give the order 1, 0, 2 and so the records 2, 5, 9.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return out[a].mId < out[b].mId; });
    std::vector<BuiltArgument> sorted;
    for (size_t i : order) sorted.push_back(std::move(out[i]));
    out = std::move(sorted);
    return true;
}

// Only warns and never stops the command from being emitted. A type prefix in the source counts as
// a deliberate choice and silences the first warning.
void AssemblerContext::CheckArgument(const CommandDefinition& command, const ArgumentDefinition& def,
                                     const CompiledExpression& expr, uint8_t explicitType) {
    // A variable alone may stand for itself (the commands that take a target or a source).
    if (def.mKind == kbn::kValueNumeric && explicitType == 0 && expr.mStaticType == 3 && !expr.mIsVariable)
        Warning(command.mName + " " + def.mName + " takes a number and is given a text (num(...) turns a text into a "
                "number)");
    const FileKind* kind = FileArgumentKind(command.mName, def.mName);
    // Without a game folder there is no lookup to ask, and a name that is computed or empty cannot
    // be checked.
    if (kind == nullptr || !mChecks.mGameFiles || !expr.mIsConstantString || expr.mConstantString.empty()) return;
    // One name that exists is enough. The extension priorities come from mConfig, so the project
    // settings must be applied before the commands that depend on them are compiled.
    for (const std::string& name : CandidateNames(EngineFileName(expr.mConstantString), *kind, mConfig.mImagePriority,
                                                  mConfig.mSoundPriority))
        if (mChecks.mGameFiles(name)) return;
    // Shows the name as the source spells it, turned back into UTF-8, not in the lowered form used
    // for the search.
    Warning(command.mName + " " + def.mName + " names \"" + Cp932ToUtf8(expr.mConstantString) +
            "\", which the game folder does not hold");
}

}  // namespace ksasm
