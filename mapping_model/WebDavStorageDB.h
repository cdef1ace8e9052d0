#pragma once
// The storage component a module places. It publishes its field mapping, and watches the data
// sources the mapping refers to, so that a data source deleted from the module leaves the
// mapping without one instead of with a dangling reference.
#include "mapping_model/WebDavStorageDBFieldMapping.h"
#include "platform/classes/Component.h"

#include <memory>

class TWebDavStorageDB : public TComponent {
    BRELT_CLASS(TWebDavStorageDB)

    explicit TWebDavStorageDB(TComponent* owner);
    ~TWebDavStorageDB() override;

    TWebDavStorageDBFieldMapping* FieldMapping() const { return FFieldMapping.get(); }
    // Copies the given mapping into this component's own.
    void SetFieldMapping(TWebDavStorageDBFieldMapping* value);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::unique_ptr<TWebDavStorageDBFieldMapping> FFieldMapping;
};
