#pragma once
// The infix expressions of the source language, parsed into a tree. Names stay names here;
// the compiler resolves them against the declared variables.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lexer.h"

namespace ksasm {

struct Expr {
    enum class Kind { Integer, Real, String, Variable, Unary, Binary, Call };

    Kind mKind = Kind::Integer;
    uint64_t mInteger = 0;  // magnitude (or hexadecimal bit pattern) of an integer literal
    bool mHex = false;
    bool mNegated = false;  // a literal written with a leading minus
    double mReal = 0.0;
    std::string mText;      // string bytes (Shift-JIS), variable name, function name
    std::string mOp;        // operator of Unary and Binary
    uint8_t mMarker = 0;    // '#' or '`' for a reference, 0 for a value
    bool mWhole = false;    // written "name[]"
    bool mSubscripted = false;
    std::vector<std::unique_ptr<Expr>> mArgs;  // subscripts, operands, call arguments
    int mDepth = 1;  // the levels of the tree from this node down
};

// The limits of one expression, so that no text (a line of a source, an expression typed into
// the debugger) can make the parser, the compiler or the tree's release recurse without end:
// brackets, unary operators and subscripts nested at most kMaxExpressionNesting deep, and a
// tree at most kMaxExpressionDepth levels deep (a long chain of operators counts one per
// operator).
inline constexpr int kMaxExpressionNesting = 256;
inline constexpr int kMaxExpressionDepth = 1024;

// Parses one expression from tokens[pos]; stops before a token that cannot continue it (a
// "," at the top level, the end of the line). False with a message on a syntax error.
bool ParseExpression(const std::vector<Token>& tokens, size_t& pos, std::unique_ptr<Expr>& out, std::string& error);

}  // namespace ksasm
