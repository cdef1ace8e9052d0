// Which statements a designer may describe, and named parameters made positional: read as SQL
// reads them, so that nothing quoted or commented out counts.
#include "platform/db/live/StatementText.h"

#include <gtest/gtest.h>

namespace {

// One statement with the verdict expected for it. Reason is empty when IsSelect is true; otherwise
// it is the exact text of the refusal.
struct TClassCase {
    const char* Name;
    const char* Sql;
    bool IsSelect;
    const char* Reason;
    // The default lets rows for standard SQL leave the dialect out. It decides how quotes are
    // read: in 'it\'; DELETE FROM t; -- ' standard SQL ends the string at the quote after the
    // backslash and finds 2 statements, while MySQL escapes that quote and reads one string.
    TSqlDialect Dialect = TSqlDialect::Standard;
};

void PrintTo(const TClassCase& c, std::ostream* out) { *out << c.Name; }

const TClassCase ClassCases[] = {
    {"PlainSelect", "select * from items", true, ""},
    {"SelectOverLines", "SELECT id,\n  name\nFROM items\nWHERE id = :ID\n", true, ""},
    {"TrailingSemicolon", "SELECT 1;  -- done\n", true, ""},
    {"CommentFirst", "/* list */ -- of items\nSELECT 1", true, ""},
    {"ParenthesisedSelect", "(SELECT 1) UNION (SELECT 2)", true, ""},
    {"WithSelect", "WITH recent AS (SELECT * FROM items) SELECT * FROM recent", true, ""},
    {"WithRecursive", "with recursive t(n) as (values (1) union all select n + 1 from t) select n from t", true, ""},
    {"WithInsert", "WITH x AS (SELECT 1 AS n) INSERT INTO t SELECT n FROM x", false, "a WITH ... INSERT, not a SELECT"},
    {"Update", "UPDATE items SET name = 'x'", false, "an UPDATE, not a SELECT"},
    {"Delete", "delete from items", false, "a DELETE, not a SELECT"},
    {"Values", "VALUES (1)", false, "a VALUES, not a SELECT"},
    {"TwoStatements", "SELECT 1; DELETE FROM items", false, "2 statements, not one SELECT"},
    {"SemicolonInString", "SELECT 'a;b; DELETE FROM t' AS s", true, ""},
    {"SemicolonInQuotedName", "SELECT 1 AS \"a;b\"", true, ""},
    {"SemicolonInComment", "SELECT 1 /* ; DELETE FROM t */", true, ""},
    {"SemicolonInLineComment", "SELECT 1 -- ; DELETE FROM t", true, ""},
    {"SemicolonInDollarQuote", "SELECT $body$ ; DROP TABLE t; $body$ AS s", true, ""},
    {"EscapedQuoteInEString", "SELECT E'it\\'s; DELETE FROM t' AS s", true, ""},
    {"DoubledQuote", "SELECT 'it''s; x' AS s", true, ""},
    {"Empty", "  \n", false, "no statement"},
    {"OnlyComment", "-- nothing", false, "no statement"},
    {"NotAWord", "= 1", false, "not a SELECT"},
    {"SelectInto", "SELECT * INTO backup FROM items", false,
     "a SELECT ... INTO, which writes, not a SELECT that only reads"},
    {"WithSelectInto", "WITH x AS (SELECT 1 AS n) SELECT n INTO t FROM x", false,
     "a SELECT ... INTO, which writes, not a SELECT that only reads"},
    {"IntoInsideASubqueryIsNoSelectInto", "SELECT (SELECT 'INTO') AS s, x.\"into\" FROM x", true, ""},
    {"WithWritingExpression", "WITH gone AS (DELETE FROM items RETURNING *) SELECT * FROM gone", false,
     "a WITH whose DELETE writes, not a SELECT that only reads"},
    {"ForUpdateOnlyLocks", "WITH x AS (SELECT * FROM t FOR UPDATE) SELECT * FROM x", true, ""},
    // MySQL and MariaDB read strings, comments and the comments they run their own way.
    {"MySQLBackslashEscape", "SELECT 'it\\'; DELETE FROM t; -- ' AS s", true, "", TSqlDialect::MySQL},
    {"StandardBackslashIsAChar", "SELECT 'it\\'; DELETE FROM t; -- ' AS s", false, "2 statements, not one SELECT"},
    {"MySQLDoubleQuotedString", "SELECT \"a\\\"; DELETE FROM t\" AS s", true, "", TSqlDialect::MySQL},
    {"MySQLHashComment", "SELECT 1 # ; DELETE FROM t", true, "", TSqlDialect::MySQL},
    {"MySQLDashesWithoutSpaceAreMinus", "SELECT 1--1; DELETE FROM t", false, "2 statements, not one SELECT",
     TSqlDialect::MySQL},
    {"MySQLRunsItsCommentsStatement", "/*!50001 UPDATE items SET etag = */ (SELECT 1)", false,
     "an UPDATE, not a SELECT", TSqlDialect::MySQL},
    {"MariaDBRunsItsCommentsStatement", "SELECT 1 /*M!100000 ; DELETE FROM t */", false, "2 statements, not one SELECT",
     TSqlDialect::MySQL},
    {"MySQLPlainCommentIsSkipped", "SELECT 1 /* ; DELETE FROM t */", true, "", TSqlDialect::MySQL},
    {"MySQLSelectAfterTheRunComment", "/*!40101 SELECT 1 */ ", true, "", TSqlDialect::MySQL},
    {"MySQLDollarIsNoQuote", "SELECT $a$ ; DELETE FROM t; $a$", false, "3 statements, not one SELECT",
     TSqlDialect::MySQL},
};

class ClassifyStatementTest : public ::testing::TestWithParam<TClassCase> {};

TEST_P(ClassifyStatementTest, TellsASingleSelectFromTheRest) {
    const TClassCase& c = GetParam();
    // The statement is only classified as text here, so no server is needed.
    const TStatementClass result = ClassifyStatement(c.Sql, c.Dialect);
    EXPECT_EQ(result.IsSelect, c.IsSelect) << c.Sql;
    // Compared as a whole, so changing the wording or the article ("a DELETE", "an UPDATE") means
    // changing the rows as well.
    EXPECT_EQ(result.Reason, c.Reason) << c.Sql;
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Statements, ClassifyStatementTest, ::testing::ValuesIn(ClassCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A statement with named parameters, the text expected once they are replaced, and the names to
// bind in order.
struct TParamCase {
    const char* Name;
    const char* Sql;
    const char* Text;
    // With numbered marks a name is listed once, in its first spelling and without regard to case:
    // ":Id ... :ID ... :Other" gives $1, $1, $2 and the list Id, Other. Question marks carry no
    // number, so the same text lists Id, ID, Other, one entry for each mark.
    std::vector<std::string> Parameters;
    TParameterMarks Marks = TParameterMarks::Numbered;
    TSqlDialect Dialect = TSqlDialect::Standard;
};

void PrintTo(const TParamCase& c, std::ostream* out) { *out << c.Name; }

// A colon starts a parameter only when a name follows directly, so the cast in x::int and the
// assignment := stay as they are. In "a:b" a blank goes before the mark, giving "a $1", because
// "a$1" would read as a single identifier; "a?" needs no such blank. Quoted and commented text is
// copied unchanged, with MySQL's backticks, backslash escapes and # comments recognised in its own
// dialect.
const TParamCase ParamCases[] = {
    {"None", "SELECT 1", "SELECT 1", {}},
    {"One", "SELECT * FROM t WHERE id = :ID", "SELECT * FROM t WHERE id = $1", {"ID"}},
    {"SameNameSameNumber",
     "WHERE a = :Id OR b = :ID AND c = :Other",
     "WHERE a = $1 OR b = $1 AND c = $2",
     {"Id", "Other"}},
    {"CastIsNoParameter", "SELECT x::int, :p::text", "SELECT x::int, $1::text", {"p"}},
    {"AssignmentIsNoParameter", "SELECT :=, :a", "SELECT :=, $1", {"a"}},
    {"QuotedIsNoParameter",
     "SELECT ':no', \":no\", $q$ :no $q$ -- :no\n, :yes",
     "SELECT ':no', \":no\", $q$ :no $q$ -- :no\n, $1",
     {"yes"}},
    {"DigitsAndUnderscore", "WHERE a = :item_2", "WHERE a = $1", {"item_2"}},
    {"AfterAWordOrDollar", "SELECT a:b, $:c", "SELECT a $1, $ $2", {"b", "c"}},
    {"QuestionMarks",
     "WHERE a = :Id OR b = :ID AND c=:Other",
     "WHERE a = ? OR b = ? AND c=?",
     {"Id", "ID", "Other"},
     TParameterMarks::Question},
    {"QuestionMarksNeedNoBlank", "SELECT a:b", "SELECT a?", {"b"}, TParameterMarks::Question},
    {"MySQLQuotedIsNoParameter",
     "SELECT 'it\\' :no', `:no`, \":no\" # :no\n, @v := :yes",
     "SELECT 'it\\' :no', `:no`, \":no\" # :no\n, @v := ?",
     {"yes"},
     TParameterMarks::Question,
     TSqlDialect::MySQL},
};

class PositionalParametersTest : public ::testing::TestWithParam<TParamCase> {};

// Covers the question mark style as well as the numbered one, although the name speaks of
// numbering.
TEST_P(PositionalParametersTest, NumbersNamedParametersInOrder) {
    const TParamCase& c = GetParam();
    const TPositionalStatement result = PositionalParameters(c.Sql, c.Marks, c.Dialect);
    // Text and list are checked together because a value is bound by position: a mark without its
    // entry would shift the values after it.
    EXPECT_EQ(result.Text, c.Text);
    EXPECT_EQ(result.Parameters, c.Parameters);
}

INSTANTIATE_TEST_SUITE_P(Statements, PositionalParametersTest, ::testing::ValuesIn(ParamCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
