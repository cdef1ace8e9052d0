/*
 * Turns the written text of a kept value into one readable cell line and a whole text, by placing
 * it in a tiny form description, parsing that and going by the kind of value found.
 */
#include "host/window/KeptValueText.h"

#include "platform/forms/FormParser.h"
#include "platform/rtl/Exception.h"

#include <vector>

namespace {

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

} // namespace

TKeptValueText ReadableKeptValue(std::string_view written) {
    const TKeptValueText asWritten{OneLine(std::string(written)), std::string(written)};
    try {
        // The value read as the description's parser reads it, in a description of its own.
        const TFormTree tree = ParseFormText("object A: TA\n  V = " + std::string(written) + "\nend\n", "value");
        // Written text that runs on into a further property would parse too, so only a single
        // property counts as a value.
        if (tree.Root().Properties.size() != 1)
            return asWritten;
        const TFormValue& value = tree.Root().Properties.front().Value;
        if (value.Kind == TFormValueKind::String) {
            const std::string text(value.Text());
            return {OneLine(text), text};
        }
        if (value.Kind != TFormValueKind::List)
            return asWritten;
        // An empty list leaves both texts empty.
        TKeptValueText shown;
        bool first = true;
        for (const TFormValue& item : value.Items()) {
            // One item that is not a string drops the lines gathered so far.
            if (item.Kind != TFormValueKind::String)
                return asWritten;
            const std::string line(item.Text());
            shown.Cell += (first ? "" : " \u00B6 ") + OneLine(line);
            shown.Whole += (first ? "" : "\n") + line;
            first = false;
        }
        return shown;
    } catch (const Exception&) {
        return asWritten;
    }
}
