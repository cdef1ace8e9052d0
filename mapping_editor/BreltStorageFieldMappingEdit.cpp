/*
 * Ties the published names of the mapping dialog to its C++ members, so that the form description
 * can reach controls and handlers by text. Each entry gives a name twice, as a string and as a
 * member pointer; the compiler checks only the pointer, so a renamed control or handler needs its
 * string and the form description changed along with it. The control pointers start out null, and
 * loading and validation use them without a check. ErrorText goes out through a getter and shows
 * the outcome of the latest Validate run, which replaces the earlier text.
 */
#include "mapping_editor/BreltStorageFieldMappingEdit.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/UnitTable.h"

using T = TSFieldMappingEdit;

// Null until outside code assigns it, so a reader must check it first; the dialog's own methods
// work on their own instance and never consult it.
TSFieldMappingEdit* SFieldMappingEdit = nullptr;

namespace {
// Local to this source file, so only the two functions below can change the count.
TUnitCounter UnitCounter;
}

// Counterpart of the finalization below: each Enter needs one Leave to keep the count balanced.
void BreltStorageFieldMappingEditInitialization() { UnitCounter.Enter(); }

// Only the count changes here; no dialog is freed and SFieldMappingEdit keeps its value.
void BreltStorageFieldMappingEditFinalization() { UnitCounter.Leave(); }

// The published fields are the controls the form description creates, in the order the class
// declares them; the published methods are the handlers the description binds by name.
BRELT_DEFINE_CLASS(TSFieldMappingEdit, TForm,
                   builder.Field("GroupBox2", &T::GroupBox2)
                       .Field("Button1", &T::Button1)
                       .Field("Button2", &T::Button2)
                       .Field("Button3", &T::Button3)
                       .Field("GroupBox1", &T::GroupBox1)
                       .Field("Label1", &T::Label1)
                       .Field("Label2", &T::Label2)
                       .Field("Label3", &T::Label3)
                       .Field("DSC", &T::DSC)
                       .Field("CListType", &T::CListType)
                       .Field("CService", &T::CService)
                       .Field("Label4", &T::Label4)
                       .Field("CSyncToken", &T::CSyncToken)
                       .Field("CUsername", &T::CUsername)
                       .Field("Label5", &T::Label5)
                       .Field("Label6", &T::Label6)
                       .Field("Label7", &T::Label7)
                       .Field("IDataField", &T::IDataField)
                       .Field("IContentType", &T::IContentType)
                       .Field("Label8", &T::Label8)
                       .Field("IItemState", &T::IItemState)
                       .Field("IETagField", &T::IETagField)
                       .Field("Label9", &T::Label9)
                       .Field("Label10", &T::Label10)
                       .Field("IPathField", &T::IPathField)
                       .Field("Label12", &T::Label12)
                       .Field("IModifiedDateTime", &T::IModifiedDateTime)
                       .Field("ICreationDateField", &T::ICreationDateField)
                       .Field("Label13", &T::Label13)
                       .Field("Label14", &T::Label14)
                       .Field("DSI", &T::DSI)
                       .Field("Label11", &T::Label11)
                       .Field("Label15", &T::Label15)
                       .Field("IForeignKey1", &T::IForeignKey1)
                       .Field("IForeignKey2", &T::IForeignKey2)
                       .Field("Label16", &T::Label16)
                       .Field("CDataField", &T::CDataField)
                       .Method("DSCChange", &T::DSCChange)
                       .Method("DSIChange", &T::DSIChange)
                       .Method("CListTypeChange", &T::CListTypeChange)
                       .Method("Button1Click", &T::Button1Click)
                       .Method("Button2Click", &T::Button2Click)
                       .Method("Button3Click", &T::Button3Click)
                       .ReadOnlyProperty("ErrorText", &T::GetErrorText))
