#pragma once
// The classes that a unit registers: its initialization registers them on the first call, its
// finalization drops them again on the last, in reverse order. Each unit names its list once:
//
//   TUnitClasses Unit([] { return std::vector<TClass>{TLabel::StaticClass(), TButton::StaticClass()}; });
//   void StdCtrlsInitialization() { Unit.Initialize(); }
//   void StdCtrlsFinalization() { Unit.Finalize(); }
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/UnitTable.h"

#include <vector>

class TUnitClasses {
public:
    using TClassList = std::vector<TClass> (*)();

    // The list is asked for only when the unit starts or ends, when the classes can describe
    // themselves; a unit's object is built before any of that.
    constexpr explicit TUnitClasses(TClassList classes) : FClasses(classes) {}

    void Initialize();
    void Finalize();

private:
    TClassList FClasses;
    TUnitCounter FCounter;
};
