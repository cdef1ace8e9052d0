#include "platform/forms/FormWriter.h"

#include "platform/forms/FormLexer.h"
#include "platform/forms/FormStrings.h"
#include "platform/rtl/Exception.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// s reads back as exactly one token of the kind (and, when simple, without a '.').
bool ReadsAsOneToken(std::string_view s, TFormTokenKind kind, bool simple) {
    if (s.empty())
        return false;
    try {
        // A byte order mark starts an identifier well enough within a line, but the lexer skips
        // one at the start of its text: lex such a name after a space.
        const bool bom = s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF";
        const std::string spaced = bom ? " " + std::string(s) : std::string();
        TFormLexer lexer(bom ? std::string_view(spaced) : s, std::string());
        const TFormToken token = lexer.Next();
        return token.Kind == kind && token.Span.Begin.Offset == (bom ? 1u : 0u) && token.Text.size() == s.size() &&
               !(simple && s.find('.') != std::string::npos);
    } catch (const EParserError&) {
        return false;
    }
}

void CheckName(std::string_view s, bool simple, const char* what) {
    if (!ReadsAsOneToken(s, TFormTokenKind::Identifier, simple))
        throw EConvertError(std::string("invalid ") + what + " '" + std::string(s) + "'");
}

void AppendInteger(std::string& out, std::int64_t value) {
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
        if (c == '\'')
            FOut.push_back('\'');
        FOut.push_back(c);
    }
    void Code(std::uint32_t code) {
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
    std::string FOut;
    bool Environment = false; // the environment's layout of strings

    // Characters of a string on one line of the environment's layout.
    static constexpr std::size_t LineLength = 64;

    void Indent(int count) { FOut.append(static_cast<std::size_t>(count < 0 ? 0 : count), ' '); }

    void WriteInteger(std::int64_t value) { AppendInteger(FOut, value); }

    void WriteFloat(double value, char suffix) {
        if (!std::isfinite(value))
            throw EConvertError("cannot write a float that is not finite");
        if (suffix != 0 && suffix != 's' && suffix != 'c' && suffix != 'd')
            throw EConvertError(std::string("invalid float suffix '") + suffix + "'");
        char buffer[64];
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
        FOut.append(buffer, result.ptr);
        if (!isFloatText)
            FOut.append(".0");
        if (suffix != 0)
            FOut.push_back(suffix);
    }

    void WriteString(std::string_view s, int indent) {
        if (Environment)
            return WriteEnvironmentString(s, indent);
        if (s.empty()) {
            FOut.append("''");
            return;
        }
        TStringPieces pieces(FOut);
        for (const char ch : s) {
            if (static_cast<unsigned char>(ch) < 32)
                pieces.Code(static_cast<unsigned char>(ch));
            else
                pieces.Char(ch);
        }
        pieces.Close();
    }

    // Printable ASCII in quotes, every other character as the #nnn of its UTF-16 code units; a
    // string longer than a line starts on a line of its own, one level in, and goes on in lines
    // of LineLength characters joined by +.
    void WriteEnvironmentString(std::string_view s, int indent) {
        if (s.empty()) {
            FOut.append("''");
            return;
        }
        const std::vector<std::uint16_t> units = Utf8ToUtf16(s);
        const bool wrapped = units.size() > LineLength;
        if (wrapped) {
            FOut.push_back('\n');
            Indent(indent + 2);
        }
        TStringPieces pieces(FOut);
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (i > 0 && i % LineLength == 0) {
                pieces.Close();
                FOut.append(" +\n");
                Indent(indent + 2);
            }
            const std::uint16_t c = units[i];
            if (c < 32 || c > 126)
                pieces.Code(c);
            else
                pieces.Char(static_cast<char>(c));
        }
        pieces.Close();
    }

    void WriteBinary(std::string_view bytes, int indent) {
        static const char digits[] = "0123456789ABCDEF";
        FOut.push_back('{');
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i % 32 == 0) {
                FOut.push_back('\n');
                Indent(indent + 2);
            }
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            FOut.push_back(digits[c >> 4]);
            FOut.push_back(digits[c & 15]);
        }
        FOut.push_back('}');
    }

    void WriteValue(const TFormValue& value, int indent) {
        switch (value.Kind) {
        case TFormValueKind::Integer:
            WriteInteger(value.Integer());
            break;
        case TFormValueKind::Float:
            WriteFloat(value.Float(), value.FloatSuffix);
            break;
        case TFormValueKind::String:
            WriteString(value.Text(), indent);
            break;
        case TFormValueKind::Identifier:
            CheckName(value.Text(), false, "identifier");
            FOut.append(value.Text());
            break;
        case TFormValueKind::Set:
            FOut.push_back('[');
            for (std::size_t i = 0; i < value.SetItems().size(); ++i) {
                const std::string_view item = value.SetItems()[i];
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
                FOut.push_back('\n');
                Indent(indent + 2);
                WriteValue(item, indent + 2);
            }
            FOut.push_back(')');
            break;
        case TFormValueKind::Collection:
            FOut.push_back('<');
            for (const TFormCollectionItem& item : value.CollectionItems()) {
                FOut.push_back('\n');
                Indent(indent + 2);
                FOut.append("item");
                if (item.Order) {
                    FOut.append(" [");
                    WriteInteger(*item.Order);
                    FOut.push_back(']');
                }
                FOut.push_back('\n');
                for (const TFormProperty& prop : item.Properties)
                    WriteProperty(prop, indent + 4);
                Indent(indent + 2);
                FOut.append("end");
            }
            FOut.push_back('>');
            break;
        case TFormValueKind::Binary:
            WriteBinary(value.Bytes(), indent);
            break;
        }
    }

    void WriteProperty(const TFormProperty& prop, int indent) {
        CheckName(prop.Name, false, "property name");
        Indent(indent);
        FOut.append(prop.Name);
        FOut.append(" = ");
        WriteValue(prop.Value, indent);
        FOut.push_back('\n');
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
        FOut.push_back('\n');
        for (const TFormProperty& prop : obj.Properties)
            WriteProperty(prop, (level + 1) * 2);
        for (const TFormObject& child : obj.Children)
            WriteObject(child, level + 1);
        Indent(level * 2);
        FOut.append("end\n");
    }
};

} // namespace

std::string WriteFormText(const TFormObject& root) {
    TFormWriter writer;
    writer.FOut.reserve(4096);
    writer.WriteObject(root, 0);
    return std::move(writer.FOut);
}

std::string WriteEnvironmentFormText(const TFormObject& root) {
    TFormWriter writer;
    writer.Environment = true;
    writer.FOut.reserve(4096);
    writer.WriteObject(root, 0);
    return std::move(writer.FOut);
}

std::string WriteFormValueText(const TFormValue& value, int indent) {
    TFormWriter writer;
    writer.WriteValue(value, indent);
    return std::move(writer.FOut);
}
