/*
 * Parses infix expressions by recursive descent: Binary climbs the precedence table, Unary takes
 * prefix operators, and Primary and Name read operands, going back to Binary for whatever stands
 * in brackets. All of them advance the caller's position and share one message string. A null node
 * means failure and is passed straight up. Two separate limits bound the recursion, one for
 * nesting during the parse and one for the depth of the finished tree.
 */
#include "expression.h"

#include <algorithm>

namespace ksasm {

namespace {

// Binary operators by precedence level, loosest first.
const std::vector<std::vector<std::string>> kLevels = {
    {"||"}, {"&&"}, {"|"}, {"^"}, {"&"}, {"==", "!="}, {"<", ">", "<=", ">="}, {"+", "-"}, {"*", "/", "%"},
};

class ExpressionParser {
public:
    ExpressionParser(const std::vector<Token>& tokens, size_t& pos, std::string& error)
        : mTokens(tokens), mPos(pos), mError(error) {}

    // Parses operators of `level` and everything tighter. For "a + b * c" the "+" level reads "a",
    // then asks the "*" level for its right side and gets "b * c" as one node.
    std::unique_ptr<Expr> Binary(size_t level) {
        if (level == kLevels.size()) return Unary();
        std::unique_ptr<Expr> left = Binary(level + 1);
        while (left) {
            const Token& t = mTokens[mPos];
            bool match = false;
            if (t.mKind == TokenKind::Symbol)
                for (const std::string& op : kLevels[level]) match = match || t.mText == op;
            if (!match) break;
            ++mPos;
            // The right side starts one level tighter, so equal operators group to the left: "8 -
            // 3 - 2" becomes (8 - 3) - 2, which is 3.
            std::unique_ptr<Expr> right = Binary(level + 1);
            if (!right) return nullptr;
            auto node = std::make_unique<Expr>();
            node->mKind = Expr::Kind::Binary;
            node->mOp = t.mText;
            node->mArgs.push_back(std::move(left));
            node->mArgs.push_back(std::move(right));
            // When the tree has grown too deep, Grown returns null, which ends the loop and is
            // returned as the failure.
            left = Grown(std::move(node));
        }
        return left;
    }

private:
    bool IsSymbol(std::string_view text) const {
        return mTokens[mPos].mKind == TokenKind::Symbol && mTokens[mPos].mText == text;
    }

    std::unique_ptr<Expr> Fail(std::string message) {
        mError = std::move(message);
        return nullptr;
    }

    // A node with its children: null (with the message) when the tree is too deep.
    std::unique_ptr<Expr> Grown(std::unique_ptr<Expr> node) {
        // A leaf has depth 1 and each operator of a chain adds one level, so 1023 additions in a
        // row just fit and one more fails. Such a chain hardly nests at all, which is why the
        // nesting limit alone would not stop it.
        for (const auto& arg : node->mArgs) node->mDepth = std::max(node->mDepth, arg->mDepth + 1);
        if (node->mDepth > kMaxExpressionDepth)
            return Fail("the expression is too deep (more than " + std::to_string(kMaxExpressionDepth) + " levels)");
        return node;
    }

    // Every nesting passes here: brackets, subscripts and arguments through Primary, unary
    // operators directly.
    std::unique_ptr<Expr> Unary() {
        // The operand itself takes one level too, so 255 brackets fit around a plain name.
        // Brackets leave no node in the tree, so the depth check in Grown cannot see them.
        if (mNesting >= kMaxExpressionNesting)
            return Fail("the expression is nested too deeply (more than " + std::to_string(kMaxExpressionNesting) + " levels)");
        ++mNesting;
        std::unique_ptr<Expr> node = UnaryBody();
        // Lowered again after each operand, so operands side by side do not add up, only those
        // inside one another.
        --mNesting;
        return node;
    }

    std::unique_ptr<Expr> UnaryBody() {
        if (IsSymbol("-") || IsSymbol("+") || IsSymbol("!")) {
            std::string op = mTokens[mPos++].mText;
            std::unique_ptr<Expr> operand = Unary();
            if (!operand) return nullptr;
            if (op == "+") return operand;
            // A minus on a literal makes a negative constant rather than a negation at run time.
            if (op == "-" && !operand->mNegated &&
                (operand->mKind == Expr::Kind::Integer || operand->mKind == Expr::Kind::Real)) {
                // mInteger keeps the magnitude and only the flag changes, so the compiler can
                // accept -9223372036854775808. "-(5)" folds the same way, but in "- -5" the second
                // minus finds the flag set and becomes a Unary node.
                operand->mNegated = true;
                operand->mReal = -operand->mReal;
                return operand;
            }
            auto node = std::make_unique<Expr>();
            node->mKind = Expr::Kind::Unary;
            node->mOp = op;
            node->mArgs.push_back(std::move(operand));
            return Grown(std::move(node));
        }
        return Primary();
    }

    std::unique_ptr<Expr> Primary() {
        const Token& t = mTokens[mPos];
        auto node = std::make_unique<Expr>();
        switch (t.mKind) {
            case TokenKind::Integer:
                node->mKind = Expr::Kind::Integer;
                node->mInteger = t.mInteger;
                node->mHex = t.mHex;
                ++mPos;
                return node;
            case TokenKind::Real:
                node->mKind = Expr::Kind::Real;
                node->mReal = t.mReal;
                ++mPos;
                return node;
            case TokenKind::String:
                node->mKind = Expr::Kind::String;
                node->mText = t.mText;
                ++mPos;
                return node;
            case TokenKind::Identifier:
                // Name reads this token itself, so the position must not move here.
                return Name(0);
            case TokenKind::Symbol:
                if (t.mText == "(") {
                    ++mPos;
                    std::unique_ptr<Expr> inner = Binary(0);
                    if (!inner) return nullptr;
                    if (!IsSymbol(")")) return Fail("expected \")\"");
                    ++mPos;
                    // The inner tree is returned as it is, so later code cannot tell "(x)" from
                    // "x".
                    return inner;
                }
                if (t.mText == "#" || t.mText == "`") {
                    ++mPos;
                    // "#x" is a reference, but "# x" is refused, even though the lexer yields the
                    // same kinds of token for both.
                    if (mTokens[mPos].mKind != TokenKind::Identifier || mTokens[mPos].mSpaceBefore)
                        return Fail("a reference mark must stand right before a variable name");
                    return Name(static_cast<uint8_t>(t.mText[0]));
                }
                return Fail(t.mText == "," || t.mText == ")" || t.mText == "]" ? "an expression is missing"
                                                                                : "unexpected \"" + t.mText + "\"");
            case TokenKind::End:
                break;
        }
        return Fail("an expression is missing");
    }

    // A variable, an element "name[a, b]" or "name[a][b]", a whole variable "name[]", or a
    // conversion call "str(x)" / "num(x)".
    std::unique_ptr<Expr> Name(uint8_t marker) {
        auto node = std::make_unique<Expr>();
        node->mText = mTokens[mPos++].mText;
        node->mMarker = marker;
        // A marked name is never a call: after "#f" a "(" stays unread and the expression ends
        // before it. Any function name parses here, and the compiler decides which ones exist.
        if (IsSymbol("(") && marker == 0) {
            ++mPos;
            node->mKind = Expr::Kind::Call;
            std::unique_ptr<Expr> arg = Binary(0);
            if (!arg) return nullptr;
            if (!IsSymbol(")")) return Fail("expected \")\" after the argument of " + node->mText);
            ++mPos;
            node->mArgs.push_back(std::move(arg));
            return Grown(std::move(node));
        }
        node->mKind = Expr::Kind::Variable;
        // "name[a, b]" and "name[a][b]" collect their subscripts in the same list, so both give
        // the same tree.
        while (IsSymbol("[")) {
            ++mPos;
            // Empty brackets count only directly after the name. In "x[1][]" the "]" is parsed as
            // a subscript and fails as a missing expression.
            if (IsSymbol("]") && !node->mSubscripted) {
                ++mPos;
                node->mWhole = true;
                break;
            }
            node->mSubscripted = true;
            for (;;) {
                std::unique_ptr<Expr> subscript = Binary(0);
                if (!subscript) return nullptr;
                node->mArgs.push_back(std::move(subscript));
                if (IsSymbol(",")) {
                    ++mPos;
                    continue;
                }
                if (!IsSymbol("]")) return Fail("expected \"]\" after a subscript");
                ++mPos;
                break;
            }
        }
        return Grown(std::move(node));
    }

    const std::vector<Token>& mTokens;
    size_t& mPos;
    std::string& mError;
    int mNesting = 0;
};

}  // namespace

// Each call makes a new parser, so nesting counts from zero. On success `pos` is left at the first
// unread token, and the caller decides whether that token is acceptable.
bool ParseExpression(const std::vector<Token>& tokens, size_t& pos, std::unique_ptr<Expr>& out, std::string& error) {
    ExpressionParser parser(tokens, pos, error);
    out = parser.Binary(0);
    return out != nullptr;
}

}  // namespace ksasm
