/*
 * Describes modal results as an integer type with named values, and turns a result into text by
 * looking it up in that same table.
 */
#include "platform/vcl/ModalResult.h"

#include "platform/rtl/Strings.h"

const TTypeInfo* TypeInfoModalResult() {
    // Built once, on the first call. Callers share the one object, and the pointer stays valid
    // until the program ends.
    static const TTypeInfo info = [] {
        TTypeInfo t;
        t.Name = "TModalResult";
        t.Kind = TTypeKind::tkInteger;
        t.IntIdents = {
            {"mrNone", mrNone},   {"mrOk", mrOk},           {"mrCancel", mrCancel},     {"mrAbort", mrAbort},
            {"mrRetry", mrRetry}, {"mrIgnore", mrIgnore},   {"mrYes", mrYes},           {"mrNo", mrNo},
            {"mrAll", mrAll},     {"mrNoToAll", mrNoToAll}, {"mrYesToAll", mrYesToAll}, {"mrClose", mrClose}};
        // The environment writes a button's ModalResult = 1; only its inspector says mrOk.
        t.IdentsWritten = false;
        return t;
    }();
    return &info;
}

// For example, 6 gives "mrYes", while 42 has no name and gives "42".
std::string ModalResultToString(TModalResult result) {
    std::string ident;
    if (TypeInfoModalResult()->IntToIdent(result, ident))
        return ident;
    return IntToStr(result);
}
