#pragma once
// Unit BreltStorageFieldMappingEdit: the "Database Storage Mapping" dialog, in which a developer
// edits one storage field mapping at design time. Its controls come from its form description
// (the resource TSFIELDMAPPINGEDIT of the module that holds the class); its creator sets
// Designer, Mapping, ItemDS and CategoryDS, calls ReloadItems(false) and shows it modally.
//
// The operations live in files named after what they do: loading (MappingLoad.cpp),
// validation (MappingValidation.cpp), OK/Cancel/Validate and writing back (MappingCommit.cpp),
// default suggestions (MappingSuggestions.cpp).
#include "mapping_model/WebDavStorageDBFieldMapping.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldType.h"
#include "platform/designide/Designer.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"

#include <string>
#include <vector>

class TField;
class TFieldDef;

class TSFieldMappingEdit : public TForm {
    BRELT_CLASS(TSFieldMappingEdit)

    using TForm::TForm;

    TGroupBox* GroupBox2 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TComboBox* DSC = nullptr;
    TComboBox* CListType = nullptr;
    TComboBox* CService = nullptr;
    TLabel* Label4 = nullptr;
    TComboBox* CSyncToken = nullptr;
    TComboBox* CUsername = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TComboBox* IDataField = nullptr;
    TComboBox* IContentType = nullptr;
    TLabel* Label8 = nullptr;
    TComboBox* IItemState = nullptr;
    TComboBox* IETagField = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TComboBox* IPathField = nullptr;
    TLabel* Label12 = nullptr;
    TComboBox* IModifiedDateTime = nullptr;
    TComboBox* ICreationDateField = nullptr;
    TLabel* Label13 = nullptr;
    TLabel* Label14 = nullptr;
    TComboBox* DSI = nullptr;
    TLabel* Label11 = nullptr;
    TLabel* Label15 = nullptr;
    TComboBox* IForeignKey1 = nullptr;
    TComboBox* IForeignKey2 = nullptr;
    TLabel* Label16 = nullptr;
    TComboBox* CDataField = nullptr;

private:
    // Refers to the data-source name list only while the designer reports names to AddToList.
    TStringList* DsList = nullptr;

    // While Validate runs: what one walk of each dataset found for the text of every role's
    // box, so that fourteen roles do not walk a dataset of thousands of fields three times each.
    struct TFoundField {
        const TComboBox* Box;
        const TDataSet* DataSet;
        std::string Key;
        bool Walked = false; // the walk got past every field it had to look at
        TField* Field = nullptr;
        TFieldDef* Def = nullptr;
    };
    std::vector<TFoundField> FoundFields;
    void FindRoleFields();

public:
    // The messages of the last validation, each followed by a line break; empty when clean.
    std::string ErrorText;
    // Exists only while Validate runs.
    TStringList* ErrorLst = nullptr;
    // Components of the module being designed, borrowed: the dialog never frees them.
    TDataSource* ItemDS = nullptr;
    TDataSource* CategoryDS = nullptr;
    TWebDavStorageDBFieldMapping* Mapping = nullptr;
    IDesignerRef Designer;

    void ReloadItems(bool DontLoadComponents);
    void AddToList(const std::string& S);
    void DSCChange(TObject* Sender);
    void DSIChange(TObject* Sender);
    bool Validate();
    bool ValidateItem(TComboBox* ComboBox, TDataSource* DataSource, bool Required, TFieldType FieldType,
                      int FieldMinSize, const std::string& ItemName);
    void CListTypeChange(TObject* Sender);
    void SetFields();
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void LoadValues();
    void SetNearest(const std::string& OldText, const std::string& Text, TComboBox* ComboBox);

    // ErrorText, for the published read-only property of the same name.
    const std::string& GetErrorText() const { return ErrorText; }
    // For tests and the host: whether a load currently collects data-source names.
    bool IsCollectingDataSources() const { return DsList != nullptr; }
};

// The form variable of the unit. The package itself never sets it: every dialog is created and
// destroyed by the property editor.
extern TSFieldMappingEdit* SFieldMappingEdit;

// The unit's initialization and finalization: they keep the unit's counter and do no other work.
void BreltStorageFieldMappingEditInitialization();
void BreltStorageFieldMappingEditFinalization();
