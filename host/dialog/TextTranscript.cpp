#include "host/dialog/TextTranscript.h"

#include "host/dialog/DialogBoxes.h"
#include "platform/db/DataSource.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/MessageDialog.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The lines of a text, without the empty one after a last line break.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

// "mtError" as "error", "mbYes" as "Yes": the words a person reads on the box.
std::string WithoutPrefix(const std::string& name) { return name.size() > 2 ? name.substr(2) : name; }

std::string LowerFirst(std::string word) {
    if (!word.empty() && word[0] >= 'A' && word[0] <= 'Z')
        word[0] = static_cast<char>(word[0] - 'A' + 'a');
    return word;
}

// Left and top in the form's coordinates, so that controls of different parents compare.
std::pair<int, int> PlaceOnForm(const TControl& control) {
    int left = control.Left(), top = control.Top();
    for (const TWinControl* p = control.Parent(); p != nullptr && p->Parent() != nullptr; p = p->Parent()) {
        left += p->Left();
        top += p->Top();
    }
    return {top, left};
}

// The label a person reads the box by: the one that focuses it, else the nearest on its left
// in the same row of the same parent.
const TLabel* LabelOf(TCustomForm& form, const TComboBox& box) {
    const TLabel* nearest = nullptr;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const auto* label = dynamic_cast<const TLabel*>(form.Components(i));
        if (label == nullptr || !label->Visible())
            continue;
        if (label->FocusControl() == &box)
            return label;
        const bool sameRow = label->Top() < box.Top() + box.Height() && label->Top() + label->Height() > box.Top();
        const int right = label->Left() + label->Width();
        if (label->Parent() == box.Parent() && sameRow && right <= box.Left() + 4 &&
            (nearest == nullptr || right > nearest->Left() + nearest->Width()))
            nearest = label;
    }
    return nearest;
}

// The group box around the control, nearest first; null on the form itself.
const TGroupBox* GroupOf(const TControl& control) {
    for (const TWinControl* p = control.Parent(); p != nullptr; p = p->Parent())
        if (const auto* group = dynamic_cast<const TGroupBox*>(p))
            return group;
    return nullptr;
}

struct TRow {
    const TDialogBox* Box;
    std::string Label;
};

struct TGroup {
    const TGroupBox* Box = nullptr; // null: the boxes on the form itself
    std::vector<TRow> Rows;
};

class TTextTranscript : public TTranscript {
public:
    TTextTranscript(std::ostream& out, const TModuleDocument& document) : FOut(out), FDocument(document) {}

    void State(TCustomForm& form, const TWinControl* focused) override {
        FOut << "the dialog " << Quoted(form.Caption());
        if (focused != nullptr)
            FOut << ", the focus in " << focused->Name();
        FOut << "\n";
        const std::vector<TDialogBox> boxes = DialogBoxes(form);
        std::vector<TGroup> groups;
        std::size_t nameWidth = 0, labelWidth = 0, textWidth = 0;
        for (const TDialogBox& box : boxes) {
            if (!box.Box->IsVisibleInParents())
                continue;
            const TGroupBox* group = GroupOf(*box.Box);
            auto at = std::find_if(groups.begin(), groups.end(), [&](const TGroup& g) { return g.Box == group; });
            if (at == groups.end())
                at = groups.insert(groups.end(), TGroup{group, {}});
            const TLabel* label = LabelOf(form, *box.Box);
            at->Rows.push_back({&box, label != nullptr ? label->Caption() : std::string()});
            nameWidth = std::max(nameWidth, box.Name().size());
            labelWidth = std::max(labelWidth, at->Rows.back().Label.size());
            textWidth = std::max(textWidth, Quoted(box.Text()).size());
        }
        // Top to bottom as the dialog shows them, the boxes on the form itself last.
        const auto place = [](const TControl* control) {
            return control != nullptr ? PlaceOnForm(*control) : std::pair{INT32_MAX, INT32_MAX};
        };
        std::stable_sort(groups.begin(), groups.end(),
                         [&](const TGroup& a, const TGroup& b) { return place(a.Box) < place(b.Box); });
        for (TGroup& group : groups) {
            std::stable_sort(group.Rows.begin(), group.Rows.end(), [&](const TRow& a, const TRow& b) {
                return PlaceOnForm(*a.Box->Box) < PlaceOnForm(*b.Box->Box);
            });
            FOut << "  " << (group.Box != nullptr ? group.Box->Caption() : std::string("on the form itself")) << "\n";
            if (const TDialogBox* source = DataSourceBox(group))
                FOut << "    data source: " << (source->Text().empty() ? "none chosen" : source->Text()) << "\n";
            for (const TRow& row : group.Rows) {
                const TDialogBox& box = *row.Box;
                const std::size_t entries = box.Entries().size();
                std::string line = "    " + Padded(box.Name(), nameWidth) + "  " + Padded(row.Label, labelWidth) +
                                   "  " + Padded(Quoted(box.Text()), textWidth) + "  " +
                                   Padded(entries == 0   ? std::string("no entries")
                                          : entries == 1 ? std::string("1 entry")
                                                         : std::to_string(entries) + " entries",
                                          10);
                if (box.Red())
                    line += "  red";
                if (!box.Box->Enabled())
                    line += "  greyed out";
                // A row without marks ends where its text does.
                while (!line.empty() && line.back() == ' ')
                    line.pop_back();
                FOut << line << "\n";
            }
        }
        for (const TPropInfo* text : DialogTextProperties(form.ClassType())) {
            const std::vector<std::string> lines = TextLines(std::get<std::string>(text->Get(form)));
            FOut << "  " << text->Name << (lines.empty() ? ": empty" : ":") << "\n";
            for (const std::string& line : lines)
                FOut << "    " << line << "\n";
        }
    }

    void Message(const TMessageDialogRecord& record, const std::string& answer) override {
        FOut << "a message box";
        if (record.Type != mtCustom)
            FOut << " (" << LowerFirst(WithoutPrefix(MsgDlgTypeToString(record.Type))) << ")";
        FOut << ", buttons";
        for (const std::string& button : MsgDlgButtonNames(record.Buttons))
            FOut << " " << WithoutPrefix(button);
        FOut << ", answered " << (answer.empty() ? std::string("nothing") : WithoutPrefix(answer)) << "\n";
        for (const std::string& line : TextLines(record.Text))
            FOut << "    " << line << "\n";
    }

    void Closed(bool) override {}

    void Saved(bool modified, std::size_t changes, const std::string& target) override {
        if (changes > 0)
            FOut << "saved " << changes << (changes == 1 ? " change" : " changes") << " to " << target << "\n";
        else if (modified)
            FOut << "not saved: the dialog wrote every value as it was\n";
        else
            FOut << "not saved\n";
    }

private:
    // The group's box whose entries, or failing those its text, name data sources of the module.
    const TDialogBox* DataSourceBox(const TGroup& group) const {
        for (const TRow& row : group.Rows) {
            const std::vector<std::string>& entries = row.Box->Entries();
            if (!entries.empty() ? std::all_of(entries.begin(), entries.end(),
                                               [&](const std::string& e) { return NamesDataSource(e); })
                                 : NamesDataSource(row.Box->Text()))
                return row.Box;
        }
        return nullptr;
    }

    bool NamesDataSource(const std::string& name) const {
        const TComponent* component = name.empty() ? nullptr : FDocument.FindComponent(name);
        return component != nullptr && component->InheritsFrom(TDataSource::StaticClass());
    }

    std::ostream& FOut;
    const TModuleDocument& FDocument;
};

} // namespace

std::unique_ptr<TTranscript> MakeTextTranscript(std::ostream& out, const TModuleDocument& document) {
    return std::make_unique<TTextTranscript>(out, document);
}
