#pragma once
// The result of a modal form or a message dialog: which button ended it. mrNone keeps a
// modal loop running; any other value set as a form's ModalResult ends it.
#include "platform/classes/TypeInfo.h"

#include <string>

using TModalResult = int;

inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;
inline constexpr TModalResult mrClose = 11;

// The integer type TModalResult with the identifiers above (ModalResult = mrOk).
const TTypeInfo* TypeInfoModalResult();
// "mrYes"; the number for a value without a name.
std::string ModalResultToString(TModalResult result);
