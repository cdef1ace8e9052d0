// check's places on the cases of the mapping dialog's validation: a module that stores a case's
// mapping gets the problems the dialog lists for it, in its order, each where the module stores
// the value of the box the dialog paints red for it, or at the storage's header where none is
// stored. What box writes what value, and what its problems call it, is known to this test
// alone: the host learns it from the dialog.
#include "tests/support/HostProcess.h"
#include "tests/support/MappingModule.h"
#include "tests/support/ValidationCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

// A box of the dialog: the name its problems give it and the value under FieldMapping it
// writes. Both foreign-key boxes write halves of one value.
struct TBoxRole {
    const char* Box;
    const char* Called;
    const char* Stored;
};

const TBoxRole Roles[] = {
    {"DSC", "Category DataSet", "CategoryMapping.DataSource"},
    {"CDataField", "Category Data", "CategoryMapping.DataField"},
    {"CListType", "Category List Type", "CategoryMapping.ListTypeField"},
    {"CSyncToken", "Category SyncToken", "CategoryMapping.SyncTokenField"},
    {"CUsername", "Category Username Field", "CategoryMapping.UsernameField"},
    {"CService", "Category Service", "CategoryMapping.ServiceField"},
    {"DSI", "Item DataSet", "ItemMapping.DataSource"},
    {"IForeignKey1", "Item Foreign Key", "ItemMapping.ForeignKeyAlias"},
    {"IForeignKey2", "Item Parent Key", "ItemMapping.ForeignKeyAlias"},
    {"IPathField", "Item Path", "ItemMapping.PathField"},
    {"IDataField", "Item Data", "ItemMapping.DataField"},
    {"IContentType", "Item Content Type", "ItemMapping.ContentTypeField"},
    {"IItemState", "Item State", "ItemMapping.ItemStateField"},
    {"IETagField", "Item ETag", "ItemMapping.ETagField"},
    {"ICreationDateField", "Item Creation Date", "ItemMapping.CreationDateField"},
    {"IModifiedDateTime", "Item Modified Date", "ItemMapping.ModifiedDateField"},
};

// A text as a form file writes a string: printable ASCII quoted, every other character by its
// code (the text is UTF-8).
std::string Quoted(const std::string& text) {
    std::string out;
    bool open = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned code = c;
        std::size_t length = 1;
        if (c >= 0xC0 && c < 0xE0 && i + 1 < text.size()) {
            code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            length = 2;
        }
        if (code >= 0x20 && code < 0x7F && code != '\'') {
            if (!open)
                out += '\'';
            open = true;
            out += static_cast<char>(code);
        } else {
            if (open)
                out += '\'';
            open = false;
            out += '#' + std::to_string(code);
        }
        i += length;
    }
    if (open)
        out += '\'';
    return out.empty() ? "''" : out;
}

// The module with the case's mapping, and the line of each value it stores.
struct TCaseModule {
    std::string Text;
    int Header = 0; // the storage's line
    std::map<std::string, int> Lines;
};

TCaseModule CaseModule(const ValidationCase& c) {
    std::map<std::string, std::string> texts = ValidTexts;
    for (const auto& [box, text] : c.Texts)
        texts[box] = text;
    texts["DSC"] = c.CategorySource;
    texts["DSI"] = c.ItemSource;
    std::vector<std::pair<std::string, std::string>> stored; // value, as written
    for (const TBoxRole& role : Roles) {
        const std::string box = role.Box;
        const std::string& text = texts[box];
        if (box == "IForeignKey2")
            continue;
        if (box == "IForeignKey1") {
            const std::string& parent = texts["IForeignKey2"];
            if (!text.empty() || !parent.empty())
                stored.push_back({role.Stored, Quoted(text + "=" + parent)});
        } else if (!text.empty()) {
            stored.push_back({role.Stored, box.rfind("DS", 0) == 0 ? text : Quoted(text)});
        }
    }
    TCaseModule module;
    const std::string empty = "  object Storage: TWebDavStorageDB\n  end\n";
    const std::string base = MappingModuleText;
    const std::size_t at = base.find(empty);
    std::string mapping;
    module.Header =
        static_cast<int>(std::count(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
    int line = module.Header;
    for (const auto& [path, value] : stored) {
        mapping += "    FieldMapping." + path + " = " + value + "\n";
        module.Lines[path] = ++line;
    }
    module.Text = base.substr(0, at) + "  object Storage: TWebDavStorageDB\n" + mapping + "  end\n" +
                  base.substr(at + empty.size());
    return module;
}

// Where check places a line of the dialog's problems: at the stored value of the red box the
// line names (the longest name, as one box's name begins another's), else at the storage.
std::string ExpectedPlace(const ValidationCase& c, const TCaseModule& module, const std::string& line) {
    const TBoxRole* named = nullptr;
    for (const TBoxRole& role : Roles)
        if (c.Red.count(role.Box) && line.find(role.Called) != std::string::npos &&
            (named == nullptr || std::string(role.Called).size() > std::string(named->Called).size()))
            named = &role;
    EXPECT_NE(named, nullptr) << c.Name << ": no red box for " << line;
    const auto stored = named == nullptr ? module.Lines.end() : module.Lines.find(named->Stored);
    return stored == module.Lines.end() ? std::to_string(module.Header) + ":3" : std::to_string(stored->second) + ":5";
}

class ValidationPlaces : public ::testing::TestWithParam<ValidationCase> {};

} // namespace

TEST_P(ValidationPlaces, EachProblemIsWhereTheModuleStoresItsBoxsValue) {
    const ValidationCase& c = GetParam();
    const TCaseModule module = CaseModule(c);
    TTempFolder folder;
    folder.Write("Module.dfm", module.Text);
    const std::string file = folder.File("Module.dfm");
    const THostRun run = RunHost({"check", file});
    std::vector<std::string> expected;
    for (const std::string& line : Lines(c.ErrorText))
        expected.push_back(file + ":" + ExpectedPlace(c, module, line) + ": error: " + line);
    std::vector<std::string> errors;
    for (const std::string& line : Lines(run.Out))
        if (line.find(": error: ") != std::string::npos)
            errors.push_back(line);
    EXPECT_EQ(errors, expected) << module.Text << run.Out << run.Err;
    EXPECT_EQ(run.ExitCode, expected.empty() ? 0 : 1) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidationPlaces, ::testing::ValuesIn(ValidationCases), [](const auto& info) {
    std::string name = info.param.Name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});
