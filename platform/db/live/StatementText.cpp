/*
 * Cuts SQL text into a few kinds of tokens and builds two things on them: the check that a text is
 * one SELECT that only reads, and the rewriting of :Name parameters as positional marks. Tokens
 * hold offsets into the text, not copies, so the classifier reads its words back from the SQL and
 * the rewriter can copy everything between two parameters unchanged. A scanner serves one Tokens()
 * call, which moves its position to the end of the text. No grammar is parsed: the classifier goes
 * by the first word, the depth of parentheses and the words outside them.
 */
#include "platform/db/live/StatementText.h"

#include "platform/classes/TypeInfo.h"
#include "platform/rtl/Strings.h"

#include <cstddef>
#include <string_view>

namespace {

// Other stands for a single byte that has no kind of its own, such as a comma, an operator or a
// digit. These are kept because the classifier looks at which token comes directly before a word.
enum class TTokenKind { Word, Parameter, Semicolon, Open, Close, Other };

// Begin is the first byte and End the one after the last. A parameter begins at its colon, so its
// name starts at Begin + 1.
struct TToken {
    TTokenKind Kind;
    std::size_t Begin;
    std::size_t End;
};

// Bytes from 0x80 up count as letters, which keeps a UTF-8 name in one word. The cast is needed
// because char may be signed, and such bytes would then be negative.
bool IsWordStart(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || u >= 0x80;
}

bool IsWordPart(char c) { return IsWordStart(c) || (c >= '0' && c <= '9') || c == '$'; }

// Splits the text into the tokens that matter here; white space, comments and everything
// quoted are left out, so that no word or semicolon in them is seen. MySQL's comments that the
// server runs (/*! ... */, /*M! ... */) are read as the statement they hold.
class TScanner {
public:
    // FText is only a view, so the string given here must outlive the scanner.
    TScanner(std::string_view text, TSqlDialect dialect) : FText(text), FMySQL(dialect == TSqlDialect::MySQL) {}

    std::vector<TToken> Tokens() {
        std::vector<TToken> tokens;
        while (FPos < FText.size()) {
            const std::size_t begin = FPos;
            const char c = FText[FPos];
            if (IsLineComment()) {
                while (FPos < FText.size() && FText[FPos] != '\n')
                    ++FPos;
            } else if (FMySQL && ExecutableCommentLength() > 0) {
                FPos += ExecutableCommentLength();
                ++FOpenExecutable;
            } else if (FOpenExecutable > 0 && c == '*' && Peek(1) == '/') {
                FPos += 2;
                --FOpenExecutable;
            } else if (c == '/' && Peek(1) == '*') {
                const std::size_t end = FText.find("*/", FPos + 2);
                FPos = end == std::string_view::npos ? FText.size() : end + 2;
            } else if (c == '\'') {
                // E'...' is PostgreSQL's string with backslash escapes; MySQL's strings all have
                // them.
                const bool escapes =
                    FMySQL || (!tokens.empty() && tokens.back().Kind == TTokenKind::Word &&
                               tokens.back().End == begin && tokens.back().End - tokens.back().Begin == 1 &&
                               (FText[tokens.back().Begin] == 'E' || FText[tokens.back().Begin] == 'e'));
                // The E must be a word of one letter that touches the quote: in E'a\'b' the
                // backslash keeps the middle quote inside the string, while NAME'a\' ends at its
                // second quote. The E itself stays in the list as a word.
                SkipQuoted('\'', escapes);
            } else if (c == '"' || c == '`') {
                // In MySQL a double quote opens a string with backslash escapes; between backticks
                // a backslash is an ordinary character.
                SkipQuoted(c, FMySQL && c == '"');
            } else if (!FMySQL && c == '$' && DollarTagLength() > 0) {
                // A dollar sign within a word does not get here, because the word branch takes it:
                // a$b$ is one word.
                SkipDollarQuoted();
            } else if (IsWordStart(c)) {
                while (FPos < FText.size() && IsWordPart(FText[FPos]))
                    ++FPos;
                tokens.push_back({TTokenKind::Word, begin, FPos});
            } else if (c == ':' && Peek(1) != ':' && IsWordStart(Peek(1)) && (begin == 0 || FText[begin - 1] != ':')) {
                // Neither colon of a :: passes the test above, the first because a colon follows
                // it, the second because one precedes it. In := no letter follows. The name stops
                // before a dollar sign, although a plain word may hold one.
                ++FPos;
                while (FPos < FText.size() && IsWordPart(FText[FPos]) && FText[FPos] != '$')
                    ++FPos;
                tokens.push_back({TTokenKind::Parameter, begin, FPos});
            } else if (static_cast<unsigned char>(c) <= ' ') {
                ++FPos;
            } else {
                ++FPos;
                // One byte makes one token here, so the number 12 gives two of kind Other.
                const TTokenKind kind = c == ';'   ? TTokenKind::Semicolon
                                        : c == '(' ? TTokenKind::Open
                                        : c == ')' ? TTokenKind::Close
                                                   : TTokenKind::Other;
                tokens.push_back({kind, begin, FPos});
            }
        }
        return tokens;
    }

private:
    // Past the end this gives '\0', which equals no quote, star or letter, so the callers can look
    // ahead without checking the length first.
    char Peek(std::size_t ahead) const { return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0'; }

    // -- to the end of the line; in MySQL only with white space after it (1--2 is 1 - -2), and
    // # as well.
    bool IsLineComment() const {
        const char c = FText[FPos];
        if (FMySQL && c == '#')
            return true;
        if (c != '-' || Peek(1) != '-')
            return false;
        return !FMySQL || FPos + 2 == FText.size() || static_cast<unsigned char>(Peek(2)) <= ' ';
    }

    // The length of the /*! or /*M! that opens a comment which MySQL or MariaDB runs, with the
    // server version after it; 0 when none starts at FPos.
    std::size_t ExecutableCommentLength() const {
        if (FText[FPos] != '/' || Peek(1) != '*')
            return 0;
        std::size_t length = Peek(2) == '!' ? 3 : Peek(2) == 'M' && Peek(3) == '!' ? 4 : 0;
        if (length == 0)
            return 0;
        while (FPos + length < FText.size() && FText[FPos + length] >= '0' && FText[FPos + length] <= '9')
            ++length;
        return length;
    }

    // Starts on the opening quote and stops just behind the closing one. A doubled quote stays
    // inside, so 'it''s' is one string, and a quote left open runs to the end. A backslash as the
    // last character leaves FPos one past the size, so loops must test it with < and not with !=.
    void SkipQuoted(char quote, bool escapes) {
        ++FPos;
        while (FPos < FText.size()) {
            const char c = FText[FPos++];
            if (escapes && c == '\\') {
                ++FPos;
            } else if (c == quote) {
                if (FPos < FText.size() && FText[FPos] == quote)
                    ++FPos;
                else
                    return;
            }
        }
    }

    // The length of the $tag$ that starts at FPos, 0 when none does ($1 is a parameter).
    std::size_t DollarTagLength() const {
        // $$ gives 2 and $fn$ gives 4. Without a second dollar sign the result is 0, and the first
        // one becomes a token of kind Other.
        std::size_t i = FPos + 1;
        if (i < FText.size() && FText[i] >= '0' && FText[i] <= '9')
            return 0;
        while (i < FText.size() && IsWordPart(FText[i]) && FText[i] != '$')
            ++i;
        return i < FText.size() && FText[i] == '$' ? i + 1 - FPos : 0;
    }

    void SkipDollarQuoted() {
        // The whole tag with its dollar signs is searched for, so a $$ inside $fn$ ... $fn$ does
        // not end the string.
        const std::string_view tag = FText.substr(FPos, DollarTagLength());
        const std::size_t end = FText.find(tag, FPos + tag.size());
        FPos = end == std::string_view::npos ? FText.size() : end + tag.size();
    }

    std::string_view FText;
    bool FMySQL;
    std::size_t FPos = 0;
    int FOpenExecutable = 0; // the server's comments open around FPos
};

// Upper case lets the classifier compare keywords directly, however the text spells them.
std::string WordOf(const std::string& sql, const TToken& token) {
    return UpperCase(sql.substr(token.Begin, token.End - token.Begin));
}

bool IsMainStatementWord(const std::string& word) {
    for (const char* main : {"SELECT", "INSERT", "UPDATE", "DELETE", "MERGE", "VALUES", "TABLE"})
        if (word == main)
            return true;
    return false;
}

// Expects the upper case that WordOf gives: UPDATE becomes "an UPDATE", DROP "a DROP".
std::string WithArticle(const std::string& word) {
    const bool vowel = !word.empty() && std::string_view("AEIOU").find(word.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + word;
}

} // namespace

TStatementClass ClassifyStatement(const std::string& sql, TSqlDialect dialect) {
    const std::vector<TToken> tokens = TScanner(sql, dialect).Tokens();
    std::vector<std::vector<TToken>> statements(1);
    for (const TToken& token : tokens) {
        if (token.Kind == TTokenKind::Semicolon)
            statements.emplace_back();
        else
            statements.back().push_back(token);
    }
    // A semicolon at the end or a doubled one leaves an empty group. Without this step "SELECT 1;"
    // would count as two statements.
    std::erase_if(statements, [](const std::vector<TToken>& s) { return s.empty(); });
    if (statements.empty())
        return {false, "no statement"};
    if (statements.size() > 1)
        return {false, std::to_string(statements.size()) + " statements, not one SELECT"};

    const std::vector<TToken>& statement = statements.front();
    // Opening parentheses before the first word are passed over, so (SELECT 1) is judged by its
    // SELECT.
    std::size_t first = 0;
    while (first < statement.size() && statement[first].Kind == TTokenKind::Open)
        ++first;
    if (first == statement.size() || statement[first].Kind != TTokenKind::Word)
        return {false, "not a SELECT"};
    const std::string word = WordOf(sql, statement[first]);
    if (word != "WITH" && word != "SELECT")
        return {false, WithArticle(word) + ", not a SELECT"};
    // The common table expressions and subqueries sit in parentheses; the main statement's word
    // is the first of its kind outside them, and an INTO outside them is the main SELECT's.
    int depth = 0;
    // A leading SELECT is the main statement at once; after WITH it is still to be found. In WITH
    // x AS (SELECT 1) UPDATE t the inner SELECT lies at depth 1 and is passed by, and UPDATE
    // becomes the main word.
    std::string main = word == "SELECT" ? word : std::string();
    for (std::size_t i = first + 1; i < statement.size(); ++i) {
        const TToken& token = statement[i];
        // A common table expression may itself write (AS (DELETE ... RETURNING *)).
        if (token.Kind == TTokenKind::Word && statement[i - 1].Kind == TTokenKind::Open) {
            const std::string inner = WordOf(sql, token);
            if (inner == "INSERT" || inner == "UPDATE" || inner == "DELETE" || inner == "MERGE")
                return {false, "a WITH whose " + inner + " writes, not a SELECT that only reads"};
        }
        if (token.Kind == TTokenKind::Open) {
            ++depth;
        } else if (token.Kind == TTokenKind::Close) {
            // Depth may fall below 0, since the leading parentheses were not counted: in ((SELECT
            // 1) UNION SELECT 2) it is -1 from the first closing one on. That is why outside means
            // <= 0.
            --depth;
        } else if (depth <= 0 && token.Kind == TTokenKind::Word) {
            const std::string next = WordOf(sql, token);
            if (main.empty() && IsMainStatementWord(next))
                main = next;
            else if (main == "SELECT" && next == "INTO")
                return {false, "a SELECT ... INTO, which writes, not a SELECT that only reads"};
        }
    }
    if (main == "SELECT")
        return {true, {}};
    if (main.empty())
        return {false, "a WITH without a main statement, not a SELECT"};
    return {false, "a WITH ... " + main + ", not a SELECT"};
}

// Uses the scan only to find the parameters; comments, quotes and spacing reach the result as they
// were. For "a = :ID or b = :id", Numbered gives "a = $1 or b = $1" with the one name ID, and
// Question gives two ? with both ID and id.
TPositionalStatement PositionalParameters(const std::string& sql, TParameterMarks marks, TSqlDialect dialect) {
    TPositionalStatement result;
    // The offset of the first byte of sql that has not yet gone into the result.
    std::size_t copied = 0;
    for (const TToken& token : TScanner(sql, dialect).Tokens()) {
        if (token.Kind != TTokenKind::Parameter)
            continue;
        const std::string name = sql.substr(token.Begin + 1, token.End - token.Begin - 1);
        result.Text.append(sql, copied, token.Begin - copied);
        copied = token.End;
        if (marks == TParameterMarks::Question) {
            result.Parameters.push_back(name);
            result.Text += '?';
            continue;
        }
        // When the name is new the search ends at the size of the list, which is the index it gets
        // when added. Indexes start at 0 and marks at $1.
        std::size_t number = 0;
        while (number < result.Parameters.size() && !SameText(result.Parameters[number], name))
            ++number;
        if (number == result.Parameters.size())
            result.Parameters.push_back(name);
        // Right after a word or a dollar sign, $1 would join them (a$1 is a name, $$1 opens a
        // dollar-quoted string).
        if (token.Begin > 0 && IsWordPart(sql[token.Begin - 1]))
            result.Text += ' ';
        result.Text += "$" + std::to_string(number + 1);
    }
    // The text behind the last parameter, or all of it when there was none.
    result.Text.append(sql, copied, std::string::npos);
    return result;
}
