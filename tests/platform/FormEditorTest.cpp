// Editing a module's text in place: each edit changes the lines of its own property and no
// other byte, keeps the file's line breaks and indentation, reads back through the parser,
// and refuses, leaving the text whole, what it cannot do.
#include "platform/forms/FormEditor.h"

#include "platform/forms/FormParser.h"
#include "platform/forms/FormTreeEquality.h"
#include "tests/platform/FormEditCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A module as people leave them: CR LF line breaks, extra blanks around '=', a string split
// over two lines, an integer in hex, a collection, nested objects and one without properties.
const std::string Module = "object StorageModule: TDataModule\r\n"                     // 0
                           "  OldCreateOrder = False\r\n"                              // 1
                           "  Height   =  300\r\n"                                     // 2
                           "  object Books: TSQLiteTable\r\n"                          // 3
                           "    DatabaseName = 'books.db'\r\n"                         // 4
                           "    TableName = 'Books'\r\n"                               // 5
                           "  end\r\n"                                                 // 6
                           "  object Storage: TWebDavStorageDB\r\n"                    // 7
                           "    Description = 'first line ' +\r\n"                     // 8
                           "      'second line'\r\n"                                   // 9
                           "    FieldMapping.ItemMapping.DataField =   'Path'\r\n"     // 10
                           "    FieldMapping.ItemMapping.DataSource = BooksSource\r\n" // 11
                           "    FieldMapping.ListType = ltFlat\r\n"                    // 12
                           "    Tag = $7\r\n"                                          // 13
                           "    object Inner: TComponent\r\n"                          // 14
                           "      Items = <\r\n"                                       // 15
                           "        item\r\n"                                          // 16
                           "          Name = 'ID'\r\n"                                 // 17
                           "        end>\r\n"                                          // 18
                           "    end\r\n"                                               // 19
                           "  end\r\n"                                                 // 20
                           "   object Empty: TDataSource\r\n"                          // 21
                           "   end\r\n"                                                // 22
                           "end\r\n";                                                  // 23

// The lines between CR LF breaks; a bare CR or LF inside a line shows that a break of the
// wrong kind was written.
std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    // The search resumes after both bytes of a break, so a line left between two breaks, even an
    // empty one, becomes an element of its own.
    std::size_t start = 0;
    for (std::size_t crlf; (crlf = text.find("\r\n", start)) != std::string::npos; start = crlf + 2)
        lines.push_back(text.substr(start, crlf - start));
    // Whatever follows the last break is kept, also when it is empty. Module ends in a break, so
    // its 24 lines come back as 25 elements, the last one "", and CrLfText joins them to the same
    // bytes again.
    lines.push_back(text.substr(start));
    return lines;
}

// The inverse of CrLfLines: the break goes before each line but the first, so the text ends in a
// break just when the last element is empty. An empty list gives an empty text.
std::string CrLfText(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\r\n") + lines[i];
    return text;
}

// Searches depth first, an object before its children, and gives the first match or null. Names
// are compared exactly, case included, unlike the editor's own search. The pointer leads into the
// tree that was passed, so it holds only as long as that tree does.
const TFormObject* FindObject(const TFormObject& obj, const std::string& name) {
    if (obj.Name == name)
        return &obj;
    for (const TFormObject& child : obj.Children)
        if (const TFormObject* found = FindObject(child, name))
            return found;
    return nullptr;
}

// The value that a fresh parse of text gives the property, or none.
std::optional<TFormOwnedValue> ReadBack(const std::string& text, const std::string& object,
                                        const std::string& property) {
    // The tree needs a name of its own here: root and obj below point into it, and a temporary
    // would be gone before they are read.
    const TFormTree rootTree = ParseFormText(text, "edited.dfm");
    const TFormObject& root = rootTree.Root();
    const TFormObject* obj = FindObject(root, object);
    // A missing object raises instead of giving none, so that a test expecting a removed property
    // cannot pass because the whole object was lost.
    if (obj == nullptr)
        throw std::runtime_error("no object " + object);
    // The loop runs on after a match, so with a property set twice the last setting counts: for
    // Tag = 1 and then Tag = 2 it gives 2. The result is a TFormOwnedValue because it is used
    // after the tree it was read from is gone.
    std::optional<TFormOwnedValue> value;
    for (const TFormProperty& prop : obj->Properties)
        if (prop.Name == property)
            value = TFormOwnedValue(prop.Value);
    return value;
}

// Builds a collection value from plain lists, an inner list for each item; an empty inner list
// makes an item without properties. Names, values, properties and items are all put in the arena
// of the value returned, since the arguments and the vectors used on the way do not outlive the
// call that uses the result.
TFormOwnedValue Collection(const std::vector<std::vector<std::pair<std::string, TFormOwnedValue>>>& items) {
    TFormOwnedValue owned;
    TFormArena& arena = owned.Arena();
    std::vector<TFormCollectionItem> made;
    for (const auto& properties : items) {
        std::vector<TFormProperty> props;
        for (const auto& [name, propValue] : properties) {
            TFormProperty prop;
            prop.Name = arena.Keep(name);
            // The value is copied into this collection's arena. It belongs to the arena of
            // propValue, which is often a temporary of the caller's table.
            prop.Value = CopyFormValue(*propValue, arena);
            props.push_back(prop);
        }
        TFormCollectionItem item;
        // props ends with this turn of the loop, so the item takes the arena's copy and not the
        // vector. The same holds for made below, which ends with the function.
        item.Properties = arena.Copy(props);
        made.push_back(item);
    }
    owned.Set(TFormValue::OfCollection(arena.Copy(made)));
    return owned;
}

// Turns a refusal into a string that tests can search or compare. Only EFormEditError is caught:
// another exception goes on and fails the test. An action that raises nothing gives "(no error)",
// which is text too, so two editors that both succeed compare equal.
template <class F> std::string ErrorOf(F&& action) {
    try {
        action();
    } catch (const EFormEditError& e) {
        return e.Message;
    }
    return "(no error)";
}

// An edit as the tables give it: the value set, or the property removed for none.
void Edit(TFormTextEditor& editor, const std::string& object, const std::string& property,
          const std::optional<TFormOwnedValue>& value) {
    // Only a missing value leads to RemoveProperty. An empty string or the identifier nil is still
    // a value and goes through SetValue, which has to find out by itself that the property is to
    // go.
    if (value)
        editor.SetValue(object, property, *value);
    else
        editor.RemoveProperty(object, property);
}

} // namespace

// The expected text is not written out but made from Module: the row's lines are cut out, its new
// lines put in, and the rest stays as it was. Comparing whole texts then shows a change to any
// other byte, line breaks included.
TEST(FormTextEditor, EachEditChangesOnlyTheLinesOfItsProperty) {
    struct TCase {
        const char* Name;
        const char* Object;
        const char* Property;
        std::optional<TFormOwnedValue> Value; // none: RemoveProperty
        // The original's lines [First, First + Removed) give way to Added.
        std::size_t First;
        // With 0 nothing is cut out and Added goes in before line First. The row for PathField has
        // First 12 and Removed 0, so its line comes between the DataSource line, 11, and the
        // ListType line, 12. The numbers are those beside Module's lines, counted from 0.
        std::size_t Removed;
        // Lines without their breaks; CrLfText supplies these. An empty list together with Removed
        // above 0 is a pure removal.
        std::vector<std::string> Added;
    };
    // Indentation is part of what these rows check. Empty has its header three blanks in, so its
    // first property is expected at five, while Books, at two, gets its new property at four. In
    // the collection row, Items stands at six blanks, so item goes to eight and its properties to
    // ten. The UTF-8 literals are cut before "cher" because C++ would read its c as a further
    // digit of the hex escape.
    const TCase cases[] = {
        {"a changed value keeps the blanks around it",
         "Storage",
         "FieldMapping.ItemMapping.DataField",
         FormStringValue("Title"),
         10,
         1,
         {"    FieldMapping.ItemMapping.DataField =   'Title'"}},
        {"the root is found by name, regardless of case",
         "storagemodule",
         "Height",
         FormIntegerValue(400),
         2,
         1,
         {"  Height   =  400"}},
        {"a value over two lines becomes the new one at its place",
         "Storage",
         "Description",
         FormStringValue("one"),
         8,
         2,
         {"    Description = 'one'"}},
        {"quotes, line breaks and UTF-8 are written so that they read back",
         "Books",
         "TableName",
         FormStringValue("It's\r\nB\xC3\xBC"
                         "cher"),
         5,
         1,
         {"    TableName = 'It''s'#13#10'B\xC3\xBC"
          "cher'"}},
        {"a new property goes after the last value of its own object, not of its first part",
         "Storage",
         "FieldMapping.ItemMapping.PathField",
         FormStringValue("Path"),
         12,
         0,
         {"    FieldMapping.ItemMapping.PathField = 'Path'"}},
        {"a new property of an object without values yet goes after its parent object's values",
         "Storage",
         "FieldMapping.CategoryMapping.ListTypeField",
         FormStringValue("ListType"),
         13,
         0,
         {"    FieldMapping.CategoryMapping.ListTypeField = 'ListType'"}},
        {"a new property of no group goes after the last property",
         "Books",
         "Filter",
         FormStringValue("x"),
         6,
         0,
         {"    Filter = 'x'"}},
        {"a new property of an object without any goes after its header",
         "Empty",
         "DataSet",
         FormIdentifierValue("Books"),
         22,
         0,
         {"     DataSet = Books"}},
        {"a value that became empty is removed with its line",
         "Storage",
         "FieldMapping.ItemMapping.DataField",
         FormStringValue(""),
         10,
         1,
         {}},
        {"a reference that became none is removed with its line",
         "Storage",
         "FieldMapping.ItemMapping.DataSource",
         FormIdentifierValue("nil"),
         11,
         1,
         {}},
        {"a removed value over two lines takes both", "Storage", "Description", std::nullopt, 8, 2, {}},
        {"a removed collection takes all its lines", "Inner", "Items", std::nullopt, 15, 4, {}},
        {"a collection is written over lines of its own, indented from its property",
         "Inner",
         "Items",
         Collection(
             {{{"Name", FormStringValue("ID")}}, {{"Name", FormStringValue("Title")}, {"Size", FormIntegerValue(40)}}}),
         15,
         4,
         {"      Items = <", "        item", "          Name = 'ID'", "        end", "        item",
          "          Name = 'Title'", "          Size = 40", "        end>"}},
    };
    // A change to Module's lines shifts the numbers that the table and the tests below count on,
    // so they must be changed together.
    const std::vector<std::string> original = CrLfLines(Module);
    for (const TCase& c : cases) {
        // A fresh copy for each row, since the rows are independent edits of the same Module and
        // not steps that build on each other.
        std::vector<std::string> expected = original;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(c.First),
                       expected.begin() + static_cast<std::ptrdiff_t>(c.First + c.Removed));
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(c.First), c.Added.begin(), c.Added.end());
        // ExpectEdit makes the edit twice on one editor. The second time the value is already
        // there, or the property already gone, so the removal rows also check that removing what
        // is absent raises nothing.
        ExpectEdit<TFormTextEditor>(
            Module, [&](TFormTextEditor& editor) { Edit(editor, c.Object, c.Property, c.Value); }, CrLfText(expected),
            c.Name, "StorageModule.dfm");
        // Guards the table itself: a row whose expected text equals Module would pass with an
        // editor that does nothing.
        EXPECT_NE(CrLfText(expected), Module) << c.Name;

        // One row names the root in lower case to test the editor's search. FindObject, which
        // ReadBack uses, compares case, so it needs the spelling the text has.
        const std::string object = c.Object == std::string("storagemodule") ? "StorageModule" : c.Object;
        // Reads the expected text rather than the editor's, so a row whose lines do not parse, or
        // mean another value than the one set, fails by itself.
        const std::optional<TFormOwnedValue> readBack = ReadBack(CrLfText(expected), object, c.Property);
        // A removal can be asked for in three ways: no value, an empty string, or the identifier
        // nil. The test for no value must come first, because the other two dereference the
        // optional.
        const bool removal = !c.Value || ((*c.Value)->Kind == TFormValueKind::String && (*c.Value)->Text().empty()) ||
                             ((*c.Value)->Kind == TFormValueKind::Identifier && (*c.Value)->Text() == "nil");
        if (removal)
            EXPECT_FALSE(readBack.has_value()) << c.Name << ": the property must be gone";
        else
            EXPECT_TRUE(readBack && SameFormValue(*readBack, *c.Value)) << c.Name << ": reads back otherwise";
    }
}

// The expected text is Module itself, so ExpectEdit also demands that Modified stays false: an
// edit that wrote the same bytes again and counted that as a change would fail here.
TEST(FormTextEditor, AValueEqualToTheStoredOneChangesNothing) {
    ExpectEdit<TFormTextEditor>(
        Module,
        [](TFormTextEditor& editor) {
            // $7 is hexadecimal for 7. The values are compared as numbers and not as text, so the
            // file keeps its hex spelling.
            editor.SetValue("Storage", "Tag", FormIntegerValue(7));                               // written $7
            editor.SetValue("Storage", "Description", FormStringValue("first line second line")); // over two lines
            editor.RemoveProperty("Books", "Filter");                                             // not there
            // Setting an empty string means removing the property, and Books has no Filter, so
            // there is nothing to do: no line Filter = '' may appear.
            editor.SetValue("Books", "Filter", FormStringValue(""));                              // empty and not there
        },
        Module, "equal values", "StorageModule.dfm");
}

// SetValueText takes the value as source text instead of as a TFormOwnedValue. What may be given
// is therefore anything a caller types, and the second half of the test checks that it has to be
// exactly one value.
TEST(FormTextEditor, WrittenValueTextGoesInAsGivenWithTheFilesLineBreaks) {
    TFormTextEditor editor(Module, "StorageModule.dfm");
    editor.SetValueText("Storage", "FieldMapping.ListType", "  ltTree ");
    editor.SetValueText("Empty", "Lines", "(\n  'a'\n  'b')");
    const std::vector<std::string> lines = CrLfLines(editor.Text());
    EXPECT_EQ(lines[12], "    FieldMapping.ListType = ltTree") << "blanks around the text are not part of it";
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 22, lines.begin() + 25),
              (std::vector<std::string>{"     Lines = (", "  'a'", "  'b')"}))
        << "LF in the given text must become the file's CR LF";

    // A copy is needed, as Text() gives a reference to the editor's text, and a comparison with
    // that would hold whatever the editor did.
    const std::string before = editor.Text();
    // Reading the result back would not be enough to refuse these. "1 Tag = 2" would parse as two
    // settings, and the last one closes Storage and opens Extra, which then takes over Inner and
    // the old end, so the whole text would still be a well-formed module. The given text itself
    // must be checked to be a single value.
    for (const char* notOneValue : {"1 Tag = 2", "'open", "", "'x'\r\nend\r\nobject Extra: TComponent"}) {
        EXPECT_THROW(editor.SetValueText("Storage", "Tag", notOneValue), EFormEditError) << notOneValue;
        EXPECT_EQ(editor.Text(), before) << notOneValue;
    }
}

TEST(FormTextEditor, WhatCannotBeDoneRaisesAndLeavesTheTextWhole) {
    // Label1 occurs once in each frame. The name alone cannot tell which is meant, so the editor
    // has to refuse and not take the first it finds.
    const std::string twins = "object Module1: TDataModule\n"
                              "  object Frame1: TFrame\n"
                              "    object Label1: TLabel\n"
                              "    end\n"
                              "  end\n"
                              "  object Frame2: TFrame\n"
                              "    object Label1: TLabel\n"
                              "    end\n"
                              "  end\n"
                              "end\n";
    // Deeper than the parser reads: the writer can write it, the read-back refuses it.
    TFormOwnedValue deep;
    TFormValue nested = TFormValue::OfInteger(1);
    // Each turn wraps the value so far in a list of one element, which gives 300 lists around the
    // integer 1, more than the 256 levels the parser allows. The lists are made in deep's own
    // arena, so they last as long as the value does.
    for (int i = 0; i < 300; ++i) {
        TFormRange<TFormValue> list = deep.Arena().Make<TFormValue>(1);
        list[0] = nested;
        nested = TFormValue::OfList(list);
    }
    deep.Set(nested);
    struct TCase {
        const char* Name;
        const std::string& Text;
        const char* Object;
        const char* Property;
        TFormOwnedValue Value;
        // A piece of the message, not the whole of it. When nothing is raised, ErrorOf gives "(no
        // error)", which contains none of these pieces, so a missing refusal fails as well.
        const char* Expected;
    };
    const TCase cases[] = {
        {"an unknown object", Module, "Missing", "Tag", FormIntegerValue(1), "no object named 'Missing'"},
        {"a name two objects have", twins, "Label1", "Tag", FormIntegerValue(1), "2 objects are named 'Label1'"},
        {"a property name with a blank", Module, "Storage", "Two Words", FormIntegerValue(1), "is no property name"},
        {"a property name with '='", Module, "Storage", "A=B", FormIntegerValue(1), "is no property name"},
        {"a property name with a line break", Module, "Storage", "A\nB", FormIntegerValue(1), "is no property name"},
        {"an empty property name", Module, "Storage", "", FormIntegerValue(1), "is no property name"},
        {"an identifier that is none", Module, "Storage", "DataSource", FormIdentifierValue("not one"),
         "cannot write the value of Storage.DataSource"},
        {"a value the parser would refuse", Module, "Storage", "Deep", deep, "would not read back"},
    };
    for (const TCase& c : cases) {
        // A new editor for each row, so that Modified and the text show the effect of this one
        // refused edit.
        TFormTextEditor editor(c.Text, "Module.dfm");
        const std::string error = ErrorOf([&] { editor.SetValue(c.Object, c.Property, c.Value); });
        EXPECT_NE(error.find(c.Expected), std::string::npos) << c.Name << ": " << error;
        EXPECT_NE(error.find("Module.dfm"), std::string::npos) << c.Name << ": the file is named";
        EXPECT_EQ(editor.Text(), c.Text) << c.Name;
        EXPECT_FALSE(editor.Modified()) << c.Name;
    }
}

TEST(FormTextEditor, AnyStringReadsBackAsItWas) {
    const std::string text = "object Form1: TForm\n  Caption = 'old'\nend\n";
    // Strings that could be taken for something else once written: quotes, line breaks, control
    // bytes, a character code, a plus sign, a keyword, bytes that are no UTF-8, and one very long
    // string. The one with a NUL is given its length, 8, because the constructor without a length
    // would stop after "nul".
    const std::string strings[] = {
        "'",
        "''",
        "It's",
        "a\nb",
        "\r\n",
        "\t tab",
        "#13",
        "+",
        "end",
        "= 1",
        "\x01\x1F\x7F",
        std::string("nul\0here", 8),
        "\xC3\xA9",
        "\xF0\x9F\x98\x80",
        "\xFF\xFE bytes",
        "trailing ",
        std::string(5000, 'x'),
    };
    for (const std::string& s : strings) {
        for (const char* property : {"Caption", "Hint"}) { // replaced, then added
            TFormTextEditor editor(text, "Form1.dfm");
            editor.SetValue("Form1", property, FormStringValue(s));
            const std::optional<TFormOwnedValue> value = ReadBack(editor.Text(), "Form1", property);
            // An assertion that ends the test, since the next line dereferences the value. The
            // string is printed through PrintToString because several of them hold bytes that
            // cannot be shown as they are.
            ASSERT_TRUE(value.has_value()) << property << " = " << ::testing::PrintToString(s);
            EXPECT_EQ((*value)->Text(), s) << property << ": the string must read back byte for byte";
            // This holds for the string "\r\n" too: its CR has to be written as the code #13 and
            // not as a raw byte, which would be a line break in the middle of the value.
            EXPECT_EQ(editor.Text().find('\r'), std::string::npos) << "an LF file gets no CR";
        }
    }
}

// Here a property does not own its line, so cutting or adding whole lines would take the header or
// the end along. The rows fix which blanks and breaks go with the property and which stay.
TEST(FormTextEditor, ObjectsWrittenOnOneLineStayReadable) {
    struct TCase {
        const char* Name;
        const char* Text;
        const char* Property;
        std::optional<TFormOwnedValue> Value;
        const char* Expected;
    };
    // In the row that mixes breaks, both Tag lines go with the break after each. What is left is
    // the CR of the header line followed by the LF of the empty line, and the two together now
    // read as one CR LF. Where a property is set twice, removing takes both settings, but
    // replacing changes the last and leaves the first as it is.
    const TCase cases[] = {
        {"added to an object on one line", "object A: TForm end\n", "Tag", FormIntegerValue(1),
         "object A: TForm\n  Tag = 1 end\n"},
        {"added after a value that shares its line", "object A: TForm Left = 1 end\n", "Top", FormIntegerValue(2),
         "object A: TForm Left = 1\n  Top = 2 end\n"},
        {"removed before another on its line", "object A: TForm\n  Left = 1 Top = 2\nend\n", "Left", std::nullopt,
         "object A: TForm\n  Top = 2\nend\n"},
        {"removed after another on its line", "object A: TForm\n  Left = 1 Top = 2\nend\n", "Top", std::nullopt,
         "object A: TForm\n  Left = 1\nend\n"},
        {"every setting removed", "object A: TForm\n  Tag = 1\n  Tag = 2\nend\n", "tag", std::nullopt,
         "object A: TForm\nend\n"},
        {"every setting removed, the first line ending in a CR and an empty LF line after the last",
         "object A: TForm\r  Tag = 1\r  Tag = 2\n\nend\n", "Tag", std::nullopt, "object A: TForm\r\nend\n"},
        {"the last setting replaced", "object A: TForm\n  Tag = 1\n  Tag = 2\nend\n", "Tag", FormIntegerValue(3),
         "object A: TForm\n  Tag = 1\n  Tag = 3\nend\n"},
    };
    for (const TCase& c : cases) {
        // The empty object name stands for the root, so the rows need not depend on finding A by
        // name.
        ExpectEdit<TFormTextEditor>(
            c.Text, [&](TFormTextEditor& editor) { Edit(editor, "", c.Property, c.Value); }, c.Expected, c.Name,
            "A.dfm");
        // The expected texts are written by hand, so they are parsed as well: a row must not
        // demand a text that the parser refuses.
        EXPECT_NO_THROW(ParseFormText(c.Expected, "A.dfm")) << c.Name;
    }
}

// Lines the editor adds end as the file's lines end, LF, CR LF or CR alone, indented like their
// neighbours and without a blank at their end.
TEST(FormTextEditor, AddedLinesEndAsTheFilesLinesEnd) {
    for (const std::string lineBreak : {"\n", "\r\n", "\r"}) {
        // The lines are kept without breaks, so that one list serves for LF, CR LF and CR, and
        // input and expected text are joined with the same break.
        const std::vector<std::string> lines = {"object StorageModule: TDataModule",
                                                "  object Storage: TWebDavStorageDB",
                                                "    FieldMapping.ItemMapping.DataField = 'Path'",
                                                "    Tag = 7",
                                                "  end",
                                                "end"};
        std::string text;
        for (const std::string& line : lines)
            text += line + lineBreak;
        std::string expected;
        for (const char* line :
             {"object StorageModule: TDataModule", "  object Storage: TWebDavStorageDB",
              "    FieldMapping.ItemMapping.DataField = 'Path'", "    FieldMapping.ItemMapping.PathField = 'Path'",
              "    Lines = (", "  'a'", "  'b')", "  end", "end"})
            expected += std::string(line) + lineBreak;
        // The three edits run as one, twice. In the second round PathField and Lines must be found
        // to hold their values already and Tag to be gone, or a line would be added again.
        ExpectEdit<TFormTextEditor>(
            text,
            [](TFormTextEditor& editor) {
                editor.SetValue("Storage", "FieldMapping.ItemMapping.PathField", FormStringValue("Path"));
                // The text is given with LF whatever the file uses, so in the CR round the two
                // breaks inside the list must become CR. The list's inner lines keep the
                // indentation they were given.
                editor.SetValueText("Storage", "Lines", "(\n  'a'\n  'b')");
                editor.RemoveProperty("Storage", "Tag");
            },
            expected, ::testing::PrintToString(lineBreak), "StorageModule.dfm");
    }
}

namespace {

// Walks the two trees in step, where a must belong to edited and b to read. An ASSERT in here
// leaves only the current call, so it keeps the loops from indexing past the shorter list, while
// the caller goes on with the next child.
void ExpectSamePlaces(const TFormTree& edited, const TFormObject& a, const TFormTree& read, const TFormObject& b,
                      const std::string& step) {
    const auto same = [](TFormSpan x, TFormSpan y) { return x.Begin == y.Begin && x.End == y.End; };
    EXPECT_TRUE(same(a.Span, b.Span) && same(a.HeaderSpan, b.HeaderSpan)) << step << ": object " << a.Name;
    ASSERT_EQ(a.Properties.size(), b.Properties.size()) << step << ": object " << a.Name;
    for (std::size_t i = 0; i < a.Properties.size(); ++i) {
        // The span of a name is asked of the tree the property belongs to, which is why both trees
        // are passed down along with their objects. The span of a value is a field of the value
        // itself.
        EXPECT_TRUE(same(edited.NameSpan(a.Properties[i]), read.NameSpan(b.Properties[i])))
            << step << ": " << a.Name << "." << a.Properties[i].Name;
        EXPECT_TRUE(same(a.Properties[i].Value.Span, b.Properties[i].Value.Span))
            << step << ": " << a.Name << "." << a.Properties[i].Name;
    }
    ASSERT_EQ(a.Children.size(), b.Children.size()) << step;
    for (std::size_t i = 0; i < a.Children.size(); ++i)
        ExpectSamePlaces(edited, a.Children[i], read, b.Children[i], step);
}

} // namespace

// The editor keeps its tree through edits that grow, shrink, add and remove lines before,
// inside and after other objects: each time it is the tree its text reads as, every node where
// the text has it, and a line asked for is the text's line.
TEST(FormTextEditor, TheTreeStaysTheOneItsTextReadsAs) {
    struct TStep {
        const char* Name;
        const char* Object;
        const char* Property;
        std::optional<TFormOwnedValue> Value;
    };
    // The steps build on each other in one editor, so a position that one step leaves wrong shows
    // up in that step's comparison or is carried into the later ones.
    const TStep steps[] = {
        {"a value grows", "Storage", "FieldMapping.ItemMapping.DataField", FormStringValue("a much longer path")},
        {"a value shrinks", "Books", "TableName", FormStringValue("B")},
        {"a line added before others", "Books", "ReadOnly", FormIdentifierValue("True")},
        {"a line added to an object without any", "Empty", "DataSet", FormIdentifierValue("Books")},
        {"a line removed", "Storage", "Description", std::nullopt},
        {"a nested object's value", "Inner", "Items", Collection({{{"Name", FormStringValue("Key")}}, {}})},
        {"the root's value", "", "Height", FormIntegerValue(123456)},
        {"the root's line removed", "", "OldCreateOrder", std::nullopt},
    };
    TFormTextEditor editor(Module, "Module.dfm");
    for (const TStep& step : steps) {
        Edit(editor, step.Object, step.Property, step.Value);
        const TFormTree read = ParseFormText(editor.Text(), "Module.dfm");
        // Stops the test when the contents differ, because comparing places node by node makes
        // sense only for trees of the same shape.
        ASSERT_TRUE(SameFormObject(editor.Tree(), read.Root())) << step.Name;
        ExpectSamePlaces(editor.FormTree(), editor.Tree(), read, read.Root(), step.Name);
        const TFormObject* empty = FindObject(editor.Tree(), "Empty");
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(editor.FormTree().Line(empty->HeaderSpan.Begin),
                  read.Line(FindObject(read.Root(), "Empty")->HeaderSpan.Begin))
            << step.Name;
    }
}

// A tree that shares the editor's text (a copy of its tree) keeps reading the text it was
// made of, while the editor's own tree and text change.
TEST(FormTextEditor, ATreeSharingTheTextKeepsItsText) {
    TFormTextEditor editor(Module, "Module.dfm");
    // The copy must be made before the edit; that it still reads as Module afterwards is the point
    // of the test.
    const TFormTree copy = CopyFormTree(editor.FormTree());
    editor.SetValue("Books", "TableName", FormStringValue("A name longer than the old one"));
    EXPECT_EQ(copy.Text(), Module);
    EXPECT_TRUE(SameFormObject(copy.Root(), ParseFormText(Module, "Module.dfm").Root()));
    EXPECT_TRUE(SameFormObject(editor.Tree(), ParseFormText(editor.Text(), "Module.dfm").Root()));
    // Without this the checks above would also hold for an editor that made no change.
    EXPECT_NE(editor.Text(), Module);

    // A text given shared stays as its holder has it, through the first edit and those after.
    const auto shared = std::make_shared<const std::string>(Module);
    TFormTextEditor sharing(shared, "Module.dfm");
    // Compares addresses, not contents: until the first edit the editor reads the holder's own
    // string.
    EXPECT_EQ(&sharing.Text(), shared.get()) << "not copied before an edit";
    sharing.SetValue("Books", "TableName", FormStringValue("A name longer than the old one"));
    // A second edit, made when the editor already has a text of its own. It must not fall back on
    // the shared string, neither to write to it nor to take up its old contents.
    sharing.SetValue("Storage", "Tag", FormIntegerValue(1234567));
    EXPECT_EQ(*shared, Module);
    const TFormTree read = ParseFormText(sharing.Text(), "Module.dfm");
    EXPECT_TRUE(SameFormObject(sharing.Tree(), read.Root()));
    EXPECT_EQ(ReadBack(sharing.Text(), "Storage", "Tag").value()->Integer(), 1234567);
}

// Only the edited object's new text is read back, but as the whole text would read: at its
// depth, so that nesting that only the depth makes too deep is refused; and with the bytes
// after it, so that a value that would swallow the `end` glued to it is refused.
TEST(FormTextEditor, AnObjectIsReadBackAsTheWholeTextWouldReadIt) {
    std::string deep = "object Root: TDataModule\n";
    std::string ends;
    for (int i = 0; i < 250; ++i) {
        deep += "object Level" + std::to_string(i) + ": TComponent\n";
        ends += "end\n";
    }
    // ends holds 250 closing lines for Level0 to Level249; the last end, added here, closes Root.
    // Inner has its own.
    deep += "object Inner: TComponent\n  Tag = 1\nend\n" + ends + "end\n";
    TFormOwnedValue nested;
    // The innermost value, which the loop wraps in eight lists. Inner lies under the root and 250
    // levels, so it is the 252nd object in a row, and eight lists more make 260, above the bound
    // of 256. Eight lists alone are far below it, so the refusal depends on the object's depth
    // being counted.
    TFormValue list = TFormValue::OfInteger(1);
    for (int i = 0; i < 8; ++i) { // deep enough only 250 objects down
        TFormRange<TFormValue> items = nested.Arena().Make<TFormValue>(1);
        items[0] = list;
        list = TFormValue::OfList(items);
    }
    nested.Set(list);
    // 'x'end can be read because the closing quote ends the string. A 5 in its place gives 5end, a
    // broken number, and Other gives Otherend, a single identifier, which uses up an end so that
    // one is missing at the end of the file.
    const std::string glued = "object Root: TDataModule\n  object Glued: TComponent\n    Caption = 'x'end\nend\n";
    struct TCase {
        const char* Name;
        const std::string& Text;
        const char* Object;
        const char* Property;
        TFormOwnedValue Value;
        const char* Expected;
    };
    const TCase cases[] = {
        {"nesting too deep at the object's depth", deep, "Inner", "Tag", nested, "nesting deeper than 256 levels"},
        {"a number glued to the `end` after it", glued, "Glued", "Caption", FormIntegerValue(5),
         "invalid number '5end'"},
        {"an identifier glued to the `end` after it", glued, "Glued", "Caption", FormIdentifierValue("Other"),
         "expected 'end' but found end of file"},
    };
    for (const TCase& c : cases) {
        TFormTextEditor editor(c.Text, "Module.dfm");
        const std::string error = ErrorOf([&] { editor.SetValue(c.Object, c.Property, c.Value); });
        // The parser's own message has to follow this beginning, which shows that the refusal came
        // from reading the text back and not from an earlier check of the name or the value.
        EXPECT_NE(error.find("the edit was not made, the text would not read back: " + std::string(c.Expected)),
                  std::string::npos)
            << c.Name << ": " << error;
        EXPECT_EQ(editor.Text(), c.Text) << c.Name;
        EXPECT_FALSE(editor.Modified()) << c.Name;
        // The tree is checked as well as the text: a refused edit must not leave the new value, or
        // moved places, behind in it.
        EXPECT_TRUE(SameFormObject(editor.Tree(), ParseFormText(c.Text, "Module.dfm").Root())) << c.Name;
    }
    // The same nesting one object up is within the bound.
    TFormTextEditor editor(deep, "Module.dfm");
    // Level0 is directly under the root, so the same eight lists end about ten levels down and the
    // edit goes through. It shows that the value itself is not what was refused.
    EXPECT_NO_THROW(editor.SetValue("Level0", "Tag", nested));
}

// An object beside another of the same text (a copy of it under another name): the edit goes
// to the object named, at its own place, and the other keeps every byte.
TEST(FormTextEditor, AnEditBesideATwinChangesOnlyTheObjectNamed) {
    // Everything after the name is shared, so the two objects differ in their names alone. An
    // editor that looked for the object's old text instead of its place would find First when
    // Second is meant.
    const std::string object = ": TIntegerField\n    FieldName = 'ID'\n    Tag = 1\n  end\n";
    const std::string text = "object Root: TDataModule\n  object First" + object + "  object Second" + object + "end\n";
    TFormTextEditor editor(text, "Module.dfm");
    editor.SetValue("Second", "FieldName", FormStringValue("Key"));
    editor.RemoveProperty("Second", "Tag");
    // This edit comes last on purpose of the check below: First stands before Second, and its
    // value grows from 1 to 22, so Second moves by one byte after it was edited and its places
    // must move along.
    editor.SetValue("First", "Tag", FormIntegerValue(22));
    EXPECT_EQ(editor.Text(), "object Root: TDataModule\n"
                             "  object First: TIntegerField\n    FieldName = 'ID'\n    Tag = 22\n  end\n"
                             "  object Second: TIntegerField\n    FieldName = 'Key'\n  end\n"
                             "end\n");
    const TFormTree read = ParseFormText(editor.Text(), "Module.dfm");
    ExpectSamePlaces(editor.FormTree(), editor.Tree(), read, read.Root(), "twins");
}

// An editor of a shared text edits before its tree is asked for, with only the children of the
// root that hold an object of the name: every edit, and every refusal, is the one an editor with
// the whole tree makes, the root's and a nested object's included.
TEST(FormTextEditor, AnEditBeforeTheTreeIsAskedForIsTheSameEdit) {
    const std::string twins = "object Module1: TDataModule\n"
                              "  Tag = 1\n"
                              "  object Frame1: TFrame\n"
                              "    object Label1: TLabel\n"
                              "    end\n"
                              "  end\n"
                              "  object Frame2: TFrame\n"
                              "    object Label1: TLabel\n"
                              "    end\n"
                              "  end\n"
                              "end\n";
    struct TCase {
        const char* Name;
        const std::string& Text;
        const char* Object;
        const char* Property;
        std::optional<TFormOwnedValue> Value;
    };
    const TCase cases[] = {
        {"a child's value", Module, "Storage", "FieldMapping.ItemMapping.DataField", FormStringValue("Longer path")},
        {"a nested object's value", Module, "inner", "Tag", FormIntegerValue(5)},
        {"a line removed", Module, "Storage", "Description", std::nullopt},
        {"an object without properties", Module, "Empty", "DataSet", FormIdentifierValue("Books")},
        {"the root by its name", Module, "StorageModule", "Height", FormIntegerValue(1)},
        {"the root unnamed", Module, "", "OldCreateOrder", std::nullopt},
        {"an unknown object", Module, "Missing", "Tag", FormIntegerValue(1)},
        {"a name two objects have", twins, "Label1", "Tag", FormIntegerValue(1)},
        {"the one of a name", twins, "Frame2", "Tag", FormIntegerValue(2)},
        {"an identifier for a number", Module, "Storage", "Tag", FormIdentifierValue("x")},
    };
    for (const TCase& c : cases) {
        // Gives the error as a string, so one comparison covers both outcomes: the same refusal
        // with the same message, or "(no error)" from both editors.
        const auto edit = [&](TFormTextEditor& editor) {
            return ErrorOf([&] { Edit(editor, c.Object, c.Property, c.Value); });
        };
        // whole is given a string and lazy a shared pointer to an equal one, and apart from that
        // they are treated alike. Nothing may call Tree() or FormTree() on lazy before the last
        // check of the loop, or the state under test would be over.
        TFormTextEditor whole(c.Text, "Module.dfm");
        const auto shared = std::make_shared<const std::string>(c.Text);
        TFormTextEditor lazy(shared, "Module.dfm");
        EXPECT_EQ(edit(lazy), edit(whole)) << c.Name;
        EXPECT_EQ(lazy.Text(), whole.Text()) << c.Name;
        EXPECT_EQ(lazy.Modified(), whole.Modified()) << c.Name;
        EXPECT_EQ(*shared, c.Text) << c.Name << ": the holder's text stays";
        // A second edit of the same editor, now of its own text, in place.
        if (whole.Modified()) {
            // Repeating the edit finds the value already set or the property gone. Rows that were
            // refused are left out, as they have no edited text to start from.
            EXPECT_EQ(edit(lazy), edit(whole)) << c.Name << ", again";
            EXPECT_EQ(lazy.Text(), whole.Text()) << c.Name << ", again";
        }
        EXPECT_TRUE(SameFormObject(lazy.Tree(), ParseFormText(lazy.Text(), "Module.dfm").Root())) << c.Name;
    }
}

// A save sets many values in turn before the tree is asked for: each edit after the first reads
// only the children that hold its object, where they stand after the edits before it, which
// moved them; each is the edit an editor with the whole tree makes.
TEST(FormTextEditor, EditsInTurnBeforeTheTreeIsAskedForAreTheSameEdits) {
    struct TStep {
        const char* Object;
        const char* Property;
        std::optional<TFormOwnedValue> Value;
    };
    // Books stands before Storage, Inner and Empty, so each change to its length moves them all.
    // Inner is reached through Storage, which was itself edited in the first step. The step for
    // Missing is refused, and the steps after it show that a refusal does not upset what the
    // editor knows of the places.
    const TStep steps[] = {
        {"Storage", "FieldMapping.ItemMapping.DataField", FormStringValue("A path much longer than before")},
        {"Books", "TableName", FormStringValue("B")},
        {"Empty", "DataSet", FormIdentifierValue("Books")},
        {"Inner", "Tag", FormIntegerValue(12345)},
        {"Storage", "Description", std::nullopt},
        {"Missing", "Tag", FormIntegerValue(1)},
        {"Books", "TableName", FormStringValue("A name longer than the first")},
        {"Empty", "DataSet", std::nullopt},
    };
    TFormTextEditor whole(Module, "Module.dfm");
    TFormTextEditor lazy(std::make_shared<const std::string>(Module), "Module.dfm");
    for (const TStep& step : steps) {
        const auto edit = [&](TFormTextEditor& editor) {
            return ErrorOf([&] { Edit(editor, step.Object, step.Property, step.Value); });
        };
        EXPECT_EQ(edit(lazy), edit(whole)) << step.Object << "." << step.Property;
        EXPECT_EQ(lazy.Text(), whole.Text()) << step.Object << "." << step.Property;
    }
    // Only here is lazy asked for its tree. It has to be that of the final text, after the seven
    // edits made and the one refused.
    EXPECT_TRUE(SameFormObject(lazy.Tree(), ParseFormText(lazy.Text(), "Module.dfm").Root()));
}

namespace {

// Gets a value by parsing its text as the single property of a small object, so the text may be
// anything the parser reads, such as a list. The tree ends with the function, so an owned value is
// returned. Text that does not parse raises.
TFormOwnedValue ValueOfText(const std::string& text) {
    const TFormTree tree = ParseFormText("object A: T\n  P = " + text + "\nend\n", "value.dfm");
    return TFormOwnedValue(tree->Properties.at(0).Value);
}

} // namespace

// A value typed or chosen is written as the file writes its other values, and only its lines
// change: characters beyond ASCII as the file has them, its quotes, its floats, its split
// strings and its ends of lists.
TEST(FormTextEditor, AValueIsWrittenAsTheFileWritesItsOthers) {
    struct TCase {
        const char* Name;
        std::string Before;
        const char* Property;
        TFormOwnedValue Value;
        std::string After;
        const char* FileName = "Module.dfm";
    };
    // The letter í, code 237, is two bytes in UTF-8, C3 AD, and the single byte ED in the ANSI
    // row. The rows expect the same word in three forms: 'Per'#237'odos' where the file writes
    // codes, the UTF-8 bytes where it has UTF-8 text, and the one byte where it is in the code
    // page.
    const std::string accented = "Per\xC3\xADodos";
    // The other values in the file decide the form. The 66 letters b are split into 64 and 2, as
    // the file's own long string is split after 64. The sum 0.1 + 0.2 is not the same double as
    // 0.3, so it needs the digits of 0.30000000000000004 to read back. In the .lfm row the closing
    // parenthesis keeps a line of its own.
    const TCase cases[] = {
        {"an ASCII file that writes codes, with CR LF",
         "object F: TForm\r\n  Caption = 'Caf'#233\r\n  Hint = 'x'\r\nend\r\n", "Hint", FormStringValue(accented),
         "object F: TForm\r\n  Caption = 'Caf'#233\r\n  Hint = 'Per'#237'odos'\r\nend\r\n"},
        {"a file of UTF-8 text", "object F: TForm\n  Caption = 'Caf\xC3\xA9'\n  Hint = 'x'\nend\n", "Hint",
         FormStringValue(accented), "object F: TForm\n  Caption = 'Caf\xC3\xA9'\n  Hint = '" + accented + "'\nend\n"},
        {"a file in the ANSI code page, given the code page's bytes", "object F: TForm\n  Caption = 'Caf\xE9'\nend\n",
         "Hint", InAnsiCodePage(*FormStringValue(accented)),
         "object F: TForm\n  Caption = 'Caf\xE9'\n  Hint = 'Per\xEDodos'\nend\n"},
        {"a file that writes a quote as #39", "object F: TForm\n  Caption = 'Who'#39's'\nend\n", "Hint",
         FormStringValue("It's"), "object F: TForm\n  Caption = 'Who'#39's'\n  Hint = 'It'#39's'\nend\n"},
        {"a file that doubles a quote", "object F: TForm\n  Caption = 'Don''t'\nend\n", "Hint", FormStringValue("It's"),
         "object F: TForm\n  Caption = 'Don''t'\n  Hint = 'It''s'\nend\n"},
        {"a file of the environment's floats", "object F: TfrxReport\r\n  Zoom = 1.000000000000000000\r\nend\r\n",
         "Scale", TFormOwnedValue(TFormValue::OfFloat(2.5)),
         "object F: TfrxReport\r\n  Zoom = 1.000000000000000000\r\n  Scale = 2.500000000000000000\r\nend\r\n"},
        {"a float whose digits eighteen decimals do not hold",
         "object F: TfrxReport\n  Zoom = 1.000000000000000000\nend\n", "Scale",
         TFormOwnedValue(TFormValue::OfFloat(0.1 + 0.2)),
         "object F: TfrxReport\n  Zoom = 1.000000000000000000\n  Scale = 0.30000000000000004\nend\n"},
        {"a file that splits long strings",
         "object F: TForm\n  Caption = \n    'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' +\n    "
         "'a'\nend\n",
         "Hint", FormStringValue(std::string(66, 'b')),
         "object F: TForm\n  Caption = \n    'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' +\n    "
         "'a'\n  Hint = \n    '" +
             std::string(64, 'b') + "' +\n    'bb'\nend\n"},
        {"a Lazarus file's lists", "object F: TForm\n  Caption = '\xD0\xA1'\n  Lines.Strings = (\n    'a'\n  )\nend\n",
         "Lines.Strings", ValueOfText("('a' '" + accented + "')"),
         "object F: TForm\n  Caption = '\xD0\xA1'\n  Lines.Strings = (\n    'a'\n    '" + accented + "'\n  )\nend\n",
         "Module.lfm"},
    };
    // The second round of ExpectEdit matters here: the value now stands in the file's own form,
    // say with #237, and setting the UTF-8 string again must still give the same bytes.
    for (const TCase& c : cases)
        ExpectEdit<TFormTextEditor>(
            c.Before, [&](TFormTextEditor& editor) { editor.SetValue("", c.Property, c.Value); }, c.After, c.Name,
            c.FileName);
}
