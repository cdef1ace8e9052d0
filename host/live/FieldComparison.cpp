/*
 * Checks each persistent field against the columns a database described and collects the
 * differences as messages. The walk starts from the fields, so a column that no field names goes
 * unreported. Tests run from missing column to type family to size, and the first that fails ends
 * the field's turn, so a field yields at most one mismatch. The results point at the dataset's own
 * fields and are valid only while those exist.
 */
#include "host/live/FieldComparison.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/FieldType.h"
#include "platform/rtl/Strings.h"

namespace {

const char* FamilyName(TTypeFamily family) {
    switch (family) {
    case TTypeFamily::Text:
        return "text";
    case TTypeFamily::Date:
        return "a date";
    case TTypeFamily::Other:
        break;
    }
    return "neither text nor a date";
}

} // namespace

TTypeFamily TypeFamilyOf(TFieldType type) {
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftWideString:
    case TFieldType::ftMemo:
    case TFieldType::ftWideMemo:
    case TFieldType::ftFixedChar:
    case TFieldType::ftFixedWideChar:
        return TTypeFamily::Text;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        return TTypeFamily::Date;
    // ftUnknown lands here as well, which is why ComparePersistentFields leaves unknown types out
    // before it compares families.
    default:
        return TTypeFamily::Other;
    }
}

std::vector<TFieldMismatch> ComparePersistentFields(const TDataSet& dataSet, const std::vector<TLiveColumn>& result) {
    std::vector<TFieldMismatch> mismatches;
    for (const TField* field : dataSet.Fields()) {
        const std::string name = field->FieldName();
        // A calculated or lookup field of the environment has no column; a field without a
        // FieldName names none either.
        if (name.empty())
            continue;
        const TLiveColumn* column = nullptr;
        // The first column with the name wins; a later duplicate is not looked at.
        for (const TLiveColumn& c : result)
            if (SameText(c.Name, name)) {
                column = &c;
                break;
            }
        if (column == nullptr) {
            mismatches.push_back({field, true, "Field '" + name + "' not found"});
            continue;
        }
        // A field of a class whose type the host cannot tell is not compared.
        if (field->DataType() == TFieldType::ftUnknown || column->DataType == TFieldType::ftUnknown)
            continue;
        const TTypeFamily family = TypeFamilyOf(field->DataType());
        const TTypeFamily columnFamily = TypeFamilyOf(column->DataType);
        // Families are compared, not exact types: an ftString field fits an ftWideMemo column,
        // while an ftString field over an ftDate column is a warning.
        if (family != columnFamily) {
            mismatches.push_back({field, false,
                                  "Field '" + name + "' is " + FamilyName(family) + " (" +
                                      FieldTypeName(field->DataType()) + ") but the database gives " +
                                      FamilyName(columnFamily) + " (" + FieldTypeName(column->DataType) + ")"});
            continue;
        }
        // A size of 0 on either side means there is nothing to compare: 20 against 50 is a
        // warning, 0 against 50 is not.
        if (field->Size() != 0 && column->Size != 0 && field->Size() != column->Size)
            mismatches.push_back({field, false,
                                  "Field '" + name + "' has size " + std::to_string(field->Size()) +
                                      " but the database gives " + std::to_string(column->Size)});
    }
    return mismatches;
}
