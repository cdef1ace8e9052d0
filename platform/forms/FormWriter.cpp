/*
 * Prints a form tree by walking it recursively and appending to a single string. WriteObject
 * prints its header, then its properties, then its children; WriteProperty prints the name and
 * passes the value to WriteValue, which returns to WriteProperty for the items of a collection.
 * Objects and properties start at the beginning of a line and end it, while a value starts after "
 * = " and leaves its last line open, and the line breaks depend on that. Names are run through the
 * lexer before they are appended, so one that would not read back raises EConvertError. The style
 * decides on characters, floats, splitting and closing brackets.
 */
#include "platform/forms/FormWriter.h"

#include "platform/forms/FormLexer.h"
#include "platform/forms/FormStrings.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

// s reads back as exactly one token of the kind (and, when simple, without a '.').
bool ReadsAsOneToken(std::string_view s, TFormTokenKind kind, bool simple) {
    if (s.empty())
        return false;
    try {
        // A byte order mark starts an identifier well enough within a line, but the lexer skips
        // one at the start of its text: lex such a name after a space.
        const bool bom = s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF";
        // Kept in a variable of its own because the lexer is given a view, which must not outlive
        // the text.
        const std::string spaced = bom ? " " + std::string(s) : std::string();
        TFormLexer lexer(bom ? std::string_view(spaced) : s, std::string());
        const TFormToken token = lexer.Next();
        // The offset refuses " Foo", whose token begins at 1, and the size refuses "Foo Bar",
        // whose first token covers 3 of its 7 characters.
        return token.Kind == kind && token.Span.Begin.Offset == (bom ? 1u : 0u) && token.Text.size() == s.size() &&
               !(simple && s.find('.') != std::string::npos);
    } catch (const EParserError&) {
        // Text the lexer cannot read at all is just not a token; the caller raises its own error,
        // which says what was being written.
        return false;
    }
}

// Called before the name is appended: a blank or a line break within it would otherwise change how
// the rest of the line reads.
void CheckName(std::string_view s, bool simple, const char* what) {
    if (!ReadsAsOneToken(s, TFormTokenKind::Identifier, simple))
        throw EConvertError(std::string("invalid ") + what + " '" + std::string(s) + "'");
}

void AppendInteger(std::string& out, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error code is not looked at.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// A string as a description writes it, one character after the other: in quoted pieces, a
// quote doubled, and the characters a piece may not hold as #codes between the pieces.
class TStringPieces {
public:
    explicit TStringPieces(std::string& out) : FOut(out) {}

    void Char(char c) {
        if (!FQuoted) {
            FOut.push_back('\'');
            FQuoted = true;
        }
        // The doubling comes after the piece is opened, so a lone quote becomes four: the opening
        // one, the two that stand for it, and the closing one.
        if (c == '\'')
            FOut.push_back('\'');
        FOut.push_back(c);
    }
    void Code(std::uint32_t code) {
        // Within quotes a # would be an ordinary character, so the piece ends first. With none
        // open nothing is added, and codes in a row join up as #13#10.
        Close();
        FOut.push_back('#');
        AppendInteger(FOut, code);
    }
    // Ends the quoted piece, if one is open.
    void Close() {
        if (FQuoted) {
            FOut.push_back('\'');
            FQuoted = false;
        }
    }

private:
    std::string& FOut;
    bool FQuoted = false;
};

class TFormWriter {
public:
    explicit TFormWriter(const TFormTextStyle& style) : Style(style) {}

    std::string FOut;
    // A reference, not a copy: the style given to the constructor has to live as long as the
    // writer.
    const TFormTextStyle& Style;

    // Characters of a string on one line of a split string.
    static constexpr std::size_t LineLength = 64;

    // A negative count is taken as 0; converted to an unsigned size it would ask for an enormous
    // run of blanks.
    void Indent(int count) { FOut.append(static_cast<std::size_t>(count < 0 ? 0 : count), ' '); }
    void NewLine() { FOut.append(Style.LineBreak); }

    void WriteInteger(std::int64_t value) { AppendInteger(FOut, value); }

    void WriteFloat(const TFormValue& value) {
        if (!std::isfinite(value.Float()))
            throw EConvertError("cannot write a float that is not finite");
        // A suffix of 0 means the float has none. Any other letter would be printed right behind
        // the digits and not read back as part of the float.
        const char suffix = value.FloatSuffix;
        if (suffix != 0 && suffix != 's' && suffix != 'c' && suffix != 'd')
            throw EConvertError(std::string("invalid float suffix '") + suffix + "'");
        // A suffixed float keeps its shortest form in every style: the environments' own files
        // show none, and the shortest reads back as the same single, currency or date.
        FOut.append(FloatText(value.Extended(), suffix == 0 ? Style.Floats : TFloatStyle::Shortest, suffix));
    }

    // How the style writes one character of a string: in a quoted piece as bytes, or as
    // #codes of its UTF-16 units.
    struct TWritten {
        // One of the two is filled and the other left empty, which is how WriteString knows which
        // way to go.
        std::string Bytes;
        std::vector<std::uint16_t> Codes;
    };
    // bytes: a well-formed UTF-8 sequence, or one byte that starts none.
    TWritten Written(std::string_view bytes) const {
        using TChars = TFormTextStyle::TChars;
        TWritten out;
        const std::size_t length = WellFormedUtf8Length(bytes);
        const auto first = static_cast<unsigned char>(bytes[0]);
        if (length == 0 && Style.NonAscii == TChars::Utf8) {
            // A byte of no UTF-8 in a text that holds UTF-8: as it was read.
            out.Bytes = std::string(bytes);
            return out;
        }
        // A byte of no UTF-8 is the Windows-1252 character it is in the ANSI code page.
        const std::uint32_t cp = length == 0 ? Windows1252Char(first) : Utf8CodePoint(bytes);
        // Outside the ANSI style this stays -1, as it does for a character the code page lacks, so
        // one test below covers both.
        const int ansi = Style.NonAscii == TChars::Ansi ? Windows1252Byte(cp) : -1;
        // The order of the cases matters: control characters become codes in every style, before
        // anything can pass as bytes. U+00E9 stays two bytes in UTF-8 style, is the byte E9 in
        // ANSI and #233 in codes. U+1F600 as codes is split into its surrogates: F600 remains
        // after subtracting 10000, which gives D83D and DE00, written #55357#56832.
        if (cp < 32 || (cp == '\'' && Style.QuoteAsCode) || (cp == 127 && Style.NonAscii == TChars::Codes))
            out.Codes.push_back(static_cast<std::uint16_t>(cp));
        else if (cp < 128 || Style.NonAscii == TChars::Utf8)
            out.Bytes = std::string(bytes);
        else if (ansi >= 0)
            out.Bytes = std::string(1, static_cast<char>(ansi));
        else if (cp >= 0x10000)
            out.Codes = {static_cast<std::uint16_t>(0xD800 + ((cp - 0x10000) >> 10)),
                         static_cast<std::uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
        else
            out.Codes.push_back(static_cast<std::uint16_t>(cp));
        return out;
    }

    void WriteString(std::string_view s, int indent) {
        // The loop below would print nothing at all for an empty string, leaving the property
        // without a value.
        if (s.empty()) {
            FOut.append("''");
            return;
        }
        // A split string holds LineLength characters a line, counted in UTF-16 units as the
        // environment counts them.
        const bool split = Style.SplitLongStrings && Utf8ToUtf16(s).size() > LineLength;
        // 64 units still fit after the name; the 65th moves the whole string to lines of its own.
        if (split) {
            NewLine();
            Indent(indent + 2);
        }
        TStringPieces pieces(FOut);
        // Counts over the whole string, not per line, so the place within a line comes from the
        // remainder by LineLength.
        std::size_t units = 0;
        const auto lineBreakIfFull = [&](std::size_t width) {
            // Asked before a character is written, so no " +" follows the last one. The second
            // test is for a character of two units: with 63 written, 63 + 2 exceeds 64 and it goes
            // to the next line whole.
            if (split && units > 0 && (units % LineLength == 0 || units % LineLength + width > LineLength)) {
                // The quote has to be closed before the plus, or " +" would become part of the
                // string.
                pieces.Close();
                FOut.append(" +");
                NewLine();
                Indent(indent + 2);
            }
        };
        for (std::size_t i = 0; i < s.size();) {
            // A byte that starts no well-formed sequence has length 0; raising it to 1 keeps the
            // loop moving and passes that byte on alone.
            const std::size_t length = std::max<std::size_t>(WellFormedUtf8Length(s.substr(i)), 1);
            const TWritten written = Written(s.substr(i, length));
            // Codes are counted one unit apiece, so the two of a surrogate pair are placed
            // separately.
            for (const std::uint16_t code : written.Codes) {
                lineBreakIfFull(1);
                pieces.Code(code);
                ++units;
            }
            if (!written.Bytes.empty()) {
                // A sequence of four bytes is a character beyond U+FFFF, hence two UTF-16 units;
                // shorter ones are a single unit. The length is that of the source, not of the
                // bytes written, which may be one ANSI byte.
                const std::size_t width = length == 4 ? 2 : 1;
                lineBreakIfFull(width);
                for (const char byte : written.Bytes)
                    pieces.Char(byte);
                units += width;
            }
            i += length;
        }
        pieces.Close();
    }

    void WriteBinary(std::string_view bytes, int indent) {
        static const char digits[] = "0123456789ABCDEF";
        FOut.push_back('{');
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // True for the first byte too, so the digits start on the line below the brace. 33
            // bytes give a line of 64 digits and one of 2, and no bytes give {}.
            if (i % 32 == 0) {
                NewLine();
                Indent(indent + 2);
            }
            // Made unsigned before the shift: a char from 80 up may be negative and would index
            // outside the digits.
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            FOut.push_back(digits[c >> 4]);
            FOut.push_back(digits[c & 15]);
        }
        if (Style.LazarusEnds && !bytes.empty()) {
            NewLine();
            Indent(indent);
        }
        FOut.push_back('}');
    }

    // indent is that of the line the value's property stands on; what spans lines is placed
    // relative to it.
    void WriteValue(const TFormValue& value, int indent) {
        switch (value.Kind) {
        case TFormValueKind::Integer:
            WriteInteger(value.Integer());
            break;
        case TFormValueKind::Float:
            WriteFloat(value);
            break;
        case TFormValueKind::String:
            WriteString(value.Text(), indent);
            break;
        case TFormValueKind::Identifier:
            // Dots are allowed here, as a reference to another module's component has one:
            // DataModule2.Query1.
            CheckName(value.Text(), false, "identifier");
            FOut.append(value.Text());
            break;
        case TFormValueKind::Set:
            FOut.push_back('[');
            for (std::size_t i = 0; i < value.SetItems().size(); ++i) {
                const std::string_view item = value.SetItems()[i];
                // An element may also be a plain number, so both kinds of token are accepted.
                if (!ReadsAsOneToken(item, TFormTokenKind::Identifier, false) &&
                    !ReadsAsOneToken(item, TFormTokenKind::Integer, false))
                    throw EConvertError("invalid set element '" + std::string(item) + "'");
                if (i > 0)
                    FOut.append(", ");
                FOut.append(item);
            }
            FOut.push_back(']');
            break;
        case TFormValueKind::List:
            FOut.push_back('(');
            for (const TFormValue& item : value.Items()) {
                NewLine();
                Indent(indent + 2);
                // The item stands two blanks deeper than its list, so anything it spreads over
                // lines is indented from there.
                WriteValue(item, indent + 2);
            }
            if (Style.LazarusEnds && !value.Items().empty()) {
                NewLine();
                Indent(indent);
            }
            FOut.push_back(')');
            break;
        case TFormValueKind::Collection: {
            FOut.push_back('<');
            const auto items = value.CollectionItems();
            for (std::size_t i = 0; i < items.size(); ++i) {
                const TFormCollectionItem& item = items[i];
                // Added before the line break, the blanks end the preceding line: the '<' for the
                // first item, the previous "end" for later ones. The last "end" gets none, being
                // followed by '>'.
                if (Style.LazarusEnds)
                    FOut.append("    ");
                NewLine();
                Indent(indent + 2);
                FOut.append("item");
                if (item.Order) {
                    FOut.append(" [");
                    WriteInteger(*item.Order);
                    FOut.push_back(']');
                }
                NewLine();
                for (const TFormProperty& prop : item.Properties)
                    WriteProperty(prop, indent + 4);
                // The last property has ended its line already, or the break after "item" has, so
                // "end" needs no break before it.
                Indent(indent + 2);
                FOut.append("end");
            }
            FOut.push_back('>');
            break;
        }
        case TFormValueKind::Binary:
            WriteBinary(value.Bytes(), indent);
            break;
        }
    }

    void WriteProperty(const TFormProperty& prop, int indent) {
        // A dotted name such as Lines.Strings is valid for a property, unlike the names of objects
        // and classes.
        CheckName(prop.Name, false, "property name");
        Indent(indent);
        FOut.append(prop.Name);
        FOut.append(" = ");
        WriteValue(prop.Value, indent);
        NewLine();
    }

    void WriteObject(const TFormObject& obj, int level) {
        Indent(level * 2);
        switch (obj.Kind) {
        case TFormObjectKind::Object:
            FOut.append("object ");
            break;
        case TFormObjectKind::Inherited:
            FOut.append("inherited ");
            break;
        case TFormObjectKind::Inline:
            FOut.append("inline ");
            break;
        }
        // An unnamed object is printed without the colon too, as "object TLabel". The class name
        // has no such exception, and an empty one raises.
        if (!obj.Name.empty()) {
            CheckName(obj.Name, true, "object name");
            FOut.append(obj.Name);
            FOut.append(": ");
        }
        CheckName(obj.ClassName, true, "class name");
        FOut.append(obj.ClassName);
        if (obj.Position) {
            FOut.append(" [");
            WriteInteger(*obj.Position);
            FOut.push_back(']');
        }
        NewLine();
        for (const TFormProperty& prop : obj.Properties)
            WriteProperty(prop, (level + 1) * 2);
        // Children follow the properties and take the next level; each has ended its own line, so
        // "end" can be indented straight away.
        for (const TFormObject& child : obj.Children)
            WriteObject(child, level + 1);
        Indent(level * 2);
        FOut.append("end");
        NewLine();
    }
};

} // namespace

TFormTextStyle DelphiTextStyle() {
    TFormTextStyle style;
    style.NonAscii = TFormTextStyle::TChars::Codes;
    style.QuoteAsCode = true;
    style.Floats = TFloatStyle::Fixed;
    style.SplitLongStrings = true;
    style.LineBreak = "\r\n";
    return style;
}

TFormTextStyle LazarusTextStyle() {
    TFormTextStyle style;
    style.Floats = TFloatStyle::General;
    style.LazarusEnds = true;
    return style;
}

TFormTextStyle EnvironmentTextStyle(std::string_view fileName) {
    return EndsText(fileName, ".lfm") ? LazarusTextStyle() : DelphiTextStyle();
}

std::string WriteFormText(const TFormObject& root, const TFormTextStyle& style) {
    // The writer keeps a reference to style, which is sound because it does not outlive this call.
    TFormWriter writer(style);
    writer.FOut.reserve(4096);
    writer.WriteObject(root, 0);
    // FOut is a member, so a plain return would copy the whole text; the move hands it over.
    return std::move(writer.FOut);
}

std::string WriteFormValueText(const TFormValue& value, int indent, const TFormTextStyle& style) {
    TFormWriter writer(style);
    // Unlike WriteProperty this adds no line break at the end, so the text can take the place of
    // an old value within its line.
    writer.WriteValue(value, indent);
    return std::move(writer.FOut);
}

std::string TextLineBreak(std::string_view text, std::string_view otherwise) {
    const std::size_t first = text.find_first_of("\r\n");
    if (first == std::string_view::npos)
        return std::string(otherwise);
    if (text[first] == '\n')
        return "\n";
    // The bound is tested before the next character is read, so a text ending in a CR counts as
    // using CR alone. "a\r\nb\n" gives CR LF, its later LF being ignored.
    return first + 1 < text.size() && text[first + 1] == '\n' ? "\r\n" : "\r";
}
