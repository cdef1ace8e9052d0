/*
 * Prints a form tree as text by walking it depth first and appending to one output string. Objects
 * print their properties and then their children; values call back into the same writer for list
 * items and collection properties, passing the indent down. Names, identifiers and set elements
 * are first run through the lexer, so that text which would not read back as one token raises
 * EConvertError. The writer is local to each entry point, so a failure discards the partly built
 * text.
 */
#include "platform/classes/FormWriter.h"

#include "platform/classes/FormLexer.h"
#include "platform/classes/FormStrings.h"
#include "platform/rtl/Exception.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// s reads back as exactly one token of the kind (and, when simple, without a '.').
bool ReadsAsOneToken(const std::string& s, TFormTokenKind kind, bool simple) {
    if (s.empty())
        return false;
    try {
        // A byte order mark starts an identifier well enough within a line, but the lexer skips
        // one at the start of its text: lex such a name after a space.
        const bool bom = s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0;
        // Declared outside the conditional because the lexer is given a view of it, which must
        // stay valid while the token is read.
        const std::string spaced = bom ? " " + s : std::string();
        TFormLexer lexer(bom ? std::string_view(spaced) : std::string_view(s), std::string());
        const TFormToken token = lexer.Next();
        // The offset rules out leading blanks and the size rules out trailing text: for "a b" the
        // first token is a valid identifier, but its length is 1, not 3.
        return token.Kind == kind && token.Span.Begin.Offset == (bom ? 1u : 0u) &&
               token.Text.size() == s.size() && !(simple && s.find('.') != std::string::npos);
    } catch (const EParserError&) {
        // Text the lexer rejects is just not a token here; the callers raise their own error,
        // which names the offending text.
        return false;
    }
}

void CheckName(const std::string& s, bool simple, const char* what) {
    if (!ReadsAsOneToken(s, TFormTokenKind::Identifier, simple))
        throw EConvertError(std::string("invalid ") + what + " '" + s + "'");
}

class TFormWriter {
public:
    std::string Out;
    // Set before writing starts; WriteString reads it to choose between the two string layouts.
    bool Environment = false; // the environment's layout of strings

    // Characters of a string on one line of the environment's layout.
    static constexpr std::size_t LineLength = 64;

    // A negative count becomes 0, since the cast would otherwise turn it into a huge size.
    // WriteFormValueText passes its caller's indent through unchecked.
    void Indent(int count) { Out.append(static_cast<std::size_t>(count < 0 ? 0 : count), ' '); }

    void WriteInteger(std::int64_t value) {
        // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot
        // run out of room.
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        Out.append(buffer, result.ptr);
    }

    void WriteFloat(double value, char suffix) {
        // to_chars would give inf or nan here, which are words and not numbers.
        if (!std::isfinite(value))
            throw EConvertError("cannot write a float that is not finite");
        if (suffix != 0 && suffix != 's' && suffix != 'c' && suffix != 'd')
            throw EConvertError(std::string("invalid float suffix '") + suffix + "'");
        char buffer[64];
        // Without a precision, to_chars gives the shortest digits that read back as the same
        // double, whatever the locale.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        bool isFloatText = false;
        for (char* c = buffer; c != result.ptr; ++c) {
            if (*c == 'e') {
                *c = 'E';
                isFloatText = true;
            } else if (*c == '.') {
                isFloatText = true;
            }
        }
        Out.append(buffer, result.ptr);
        // Keeps a whole number a float when it is read again: 3 becomes 3.0, while 1E+20 is
        // already marked by its exponent.
        if (!isFloatText)
            Out.append(".0");
        if (suffix != 0)
            Out.push_back(suffix);
    }

    void WriteString(const std::string& s, int indent) {
        if (Environment)
            return WriteEnvironmentString(s, indent);
        // The loop opens quotes at the first character, so an empty string would print nothing at
        // all.
        if (s.empty()) {
            Out.append("''");
            return;
        }
        bool quoted = false;
        for (const char ch : s) {
            const unsigned char c = static_cast<unsigned char>(ch);
            // Control characters stand outside the quotes: a, line feed, b gives 'a'#10'b'. Bytes
            // from 0x80 up stay in the quotes unchanged, which keeps UTF-8 sequences whole.
            if (c < 32) {
                if (quoted) {
                    Out.push_back('\'');
                    quoted = false;
                }
                Out.push_back('#');
                WriteInteger(c);
                continue;
            }
            if (!quoted) {
                Out.push_back('\'');
                quoted = true;
            }
            // A quote inside the string is doubled, so It's is written as 'It''s'.
            if (c == '\'')
                Out.push_back('\'');
            Out.push_back(ch);
        }
        if (quoted)
            Out.push_back('\'');
    }

    // Printable ASCII in quotes, every other character as the #nnn of its UTF-16 code units; a
    // string longer than a line starts on a line of its own, one level in, and goes on in lines
    // of LineLength characters joined by +.
    void WriteEnvironmentString(const std::string& s, int indent) {
        if (s.empty()) {
            Out.append("''");
            return;
        }
        // Lengths count UTF-16 units, so a character beyond U+FFFF counts as two and prints as two
        // # codes.
        const std::vector<std::uint16_t> units = Utf8ToUtf16(s);
        // Exactly 64 units still fit on the property's own line; 65 wrap.
        const bool wrapped = units.size() > LineLength;
        if (wrapped) {
            Out.push_back('\n');
            Indent(indent + 2);
        }
        bool quoted = false;
        for (std::size_t i = 0; i < units.size(); ++i) {
            // The break depends on units taken from the string, not on characters printed, so a
            // line full of # codes comes out longer than 64. Open quotes are closed first, because
            // the + must stand outside them.
            if (i > 0 && i % LineLength == 0) {
                if (quoted) {
                    Out.push_back('\'');
                    quoted = false;
                }
                Out.append(" +\n");
                Indent(indent + 2);
            }
            const std::uint16_t c = units[i];
            // For example, U+00E9 is written as #233. What passes this test is plain ASCII, so the
            // narrowing cast below loses nothing.
            if (c < 32 || c > 126) {
                if (quoted) {
                    Out.push_back('\'');
                    quoted = false;
                }
                Out.push_back('#');
                WriteInteger(c);
                continue;
            }
            if (!quoted) {
                Out.push_back('\'');
                quoted = true;
            }
            if (c == '\'')
                Out.push_back('\'');
            Out.push_back(static_cast<char>(c));
        }
        if (quoted)
            Out.push_back('\'');
    }

    void WriteBinary(const std::string& bytes, int indent) {
        static const char digits[] = "0123456789ABCDEF";
        Out.push_back('{');
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Starts a line before each group of 32 bytes, or 64 digits; with no bytes the result
            // is {}.
            if (i % 32 == 0) {
                Out.push_back('\n');
                Indent(indent + 2);
            }
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            Out.push_back(digits[c >> 4]);
            Out.push_back(digits[c & 15]);
        }
        Out.push_back('}');
    }

    // indent is that of the line on which the value starts. The value itself begins at the current
    // end of Out, and just its continuation lines are indented, from indent + 2.
    void WriteValue(const TFormValue& value, int indent) {
        switch (value.Kind) {
        case TFormValueKind::Integer:
            WriteInteger(value.Integer);
            break;
        case TFormValueKind::Float:
            WriteFloat(value.Float, value.FloatSuffix);
            break;
        case TFormValueKind::String:
            WriteString(value.Text, indent);
            break;
        case TFormValueKind::Identifier:
            CheckName(value.Text, false, "identifier");
            Out.append(value.Text);
            break;
        case TFormValueKind::Set:
            Out.push_back('[');
            for (std::size_t i = 0; i < value.SetItems.size(); ++i) {
                const std::string& item = value.SetItems[i];
                // An element may also be a plain integer, for an ordinal without a name.
                if (!ReadsAsOneToken(item, TFormTokenKind::Identifier, false) &&
                    !ReadsAsOneToken(item, TFormTokenKind::Integer, false))
                    throw EConvertError("invalid set element '" + item + "'");
                if (i > 0)
                    Out.append(", ");
                Out.append(item);
            }
            Out.push_back(']');
            break;
        case TFormValueKind::List:
            Out.push_back('(');
            for (const TFormValue& item : value.Items) {
                Out.push_back('\n');
                Indent(indent + 2);
                // The item gets the deeper indent as its own, so nested lists step in by two more
                // at each level.
                WriteValue(item, indent + 2);
            }
            Out.push_back(')');
            break;
        case TFormValueKind::Collection:
            Out.push_back('<');
            for (const TFormCollectionItem& item : value.CollectionItems) {
                Out.push_back('\n');
                Indent(indent + 2);
                Out.append("item");
                if (item.Order) {
                    Out.append(" [");
                    WriteInteger(*item.Order);
                    Out.push_back(']');
                }
                Out.push_back('\n');
                // Properties go one step inside their item, at indent + 4, while item and end
                // share indent + 2. WriteProperty ends its own line, so end needs no line break
                // before it.
                for (const TFormProperty& prop : item.Properties)
                    WriteProperty(prop, indent + 4);
                Indent(indent + 2);
                Out.append("end");
            }
            Out.push_back('>');
            break;
        case TFormValueKind::Binary:
            WriteBinary(value.Bytes, indent);
            break;
        }
    }

    void WriteProperty(const TFormProperty& prop, int indent) {
        // Dots are allowed here, as in Font.Name, but not in the object and class names checked by
        // WriteObject.
        CheckName(prop.Name, false, "property name");
        Indent(indent);
        Out.append(prop.Name);
        Out.append(" = ");
        WriteValue(prop.Value, indent);
        Out.push_back('\n');
    }

    // level counts nesting and not spaces: a child at level 1 is indented by 2 and its properties
    // by 4.
    void WriteObject(const TFormObject& obj, int level) {
        Indent(level * 2);
        switch (obj.Kind) {
        case TFormObjectKind::Object:
            Out.append("object ");
            break;
        case TFormObjectKind::Inherited:
            Out.append("inherited ");
            break;
        case TFormObjectKind::Inline:
            Out.append("inline ");
            break;
        }
        // An unnamed object leaves out the colon too, giving object TLabel.
        if (!obj.Name.empty()) {
            CheckName(obj.Name, true, "object name");
            Out.append(obj.Name);
            Out.append(": ");
        }
        CheckName(obj.ClassName, true, "class name");
        Out.append(obj.ClassName);
        if (obj.Position) {
            Out.append(" [");
            WriteInteger(*obj.Position);
            Out.push_back(']');
        }
        Out.push_back('\n');
        for (const TFormProperty& prop : obj.Properties)
            WriteProperty(prop, (level + 1) * 2);
        for (const TFormObject& child : obj.Children)
            WriteObject(child, level + 1);
        Indent(level * 2);
        Out.append("end\n");
    }
};

} // namespace

std::string WriteFormText(const TFormObject& root) {
    TFormWriter writer;
    writer.Out.reserve(4096);
    writer.WriteObject(root, 0);
    // Out is a member of the local writer, so a plain return would copy it; the move hands over
    // the buffer.
    return std::move(writer.Out);
}

std::string WriteEnvironmentFormText(const TFormObject& root) {
    TFormWriter writer;
    writer.Environment = true;
    writer.Out.reserve(4096);
    writer.WriteObject(root, 0);
    return std::move(writer.Out);
}

// Gives the value alone, with no name, leading indent or final line break, ready to put in place
// of another value. Environment stays false, so strings take the plain layout.
std::string WriteFormValueText(const TFormValue& value, int indent) {
    TFormWriter writer;
    writer.WriteValue(value, indent);
    return std::move(writer.Out);
}
