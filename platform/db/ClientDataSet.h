#pragma once
// A dataset that keeps its records in memory; here, the structure only: its field definitions
// and fields stream in descriptions, and what else it publishes is stored as set: where its
// records come from (ProviderName and RemoteServer, or FileName), its parameters, index
// definitions, aggregates and constraints, its master dataset, its events. The records a
// module may hold (`Data = {...}`) are kept as written, as the environment's design data.
#include "platform/db/Aggregates.h"
#include "platform/db/DataSet.h"
#include "platform/db/IndexDefs.h"
#include "platform/db/Params.h"

#include <memory>
#include <string>

class TDataSource;
class TDataSetField;

class TClientDataSet : public TDataSet {
    BRELT_CLASS(TClientDataSet)

    explicit TClientDataSet(TComponent* owner);
    ~TClientDataSet() override;

    std::string FileName() const { return FFileName; }
    void SetFileName(const std::string& value) { FFileName = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    // Whether the description keeps the field definitions.
    bool StoreDefs() const { return FStoreDefs; }
    void SetStoreDefs(bool value) { FStoreDefs = value; }

    // Each made when first asked for.
    TAggregates* Aggregates() const { return Made(Parts().Aggregates); }
    TCheckConstraints* Constraints() const { return Made(Parts().Constraints); }
    TIndexDefs* IndexDefs() const { return Made(Parts().IndexDefs); }
    TParams* Params() const { return Made(Parts().Params); }
    bool AggregatesActive() const { return FAggregatesActive; }
    void SetAggregatesActive(bool value) { FAggregatesActive = value; }
    bool DisableStringTrim() const { return FDisableStringTrim; }
    void SetDisableStringTrim(bool value) { FDisableStringTrim = value; }
    bool FetchOnDemand() const { return FFetchOnDemand; }
    void SetFetchOnDemand(bool value) { FFetchOnDemand = value; }
    bool ObjectView() const { return FObjectView; }
    void SetObjectView(bool value) { FObjectView = value; }
    // -1 for all the records in one packet.
    int PacketRecords() const { return FPacketRecords; }
    void SetPacketRecords(int value) { FPacketRecords = value; }

    // The components it refers to, each dropped when that component goes.
    TDataSource* MasterSource() const;
    void SetMasterSource(TDataSource* value);
    TComponent* RemoteServer() const { return FParts ? FParts->RemoteServer : nullptr; }
    void SetRemoteServer(TComponent* value) { Refer(Parts().RemoteServer, value); }
    TComponent* ConnectionBroker() const { return FParts ? FParts->ConnectionBroker : nullptr; }
    void SetConnectionBroker(TComponent* value) { Refer(Parts().ConnectionBroker, value); }
    TDataSetField* DataSetField() const;
    void SetDataSetField(TDataSetField* value);

    bool AreConstraintsStored() const { return FParts && FParts->Constraints && FParts->Constraints->Count() > 0; }
    bool AreIndexDefsStored() const { return FParts && FParts->IndexDefs && FParts->IndexDefs->Count() > 0; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // The collections and references, made with the first of them that is asked for: a
    // module may hold thousands of client datasets.
    struct TParts {
        std::unique_ptr<TAggregates> Aggregates;
        std::unique_ptr<TCheckConstraints> Constraints;
        std::unique_ptr<TIndexDefs> IndexDefs;
        std::unique_ptr<TParams> Params;
        // Kept as components: the notification arrives when only that part of them is left.
        TComponent* MasterSource = nullptr;
        TComponent* RemoteServer = nullptr;
        TComponent* ConnectionBroker = nullptr;
        TComponent* DataSetField = nullptr;
    };
    TParts& Parts() const {
        if (FParts == nullptr)
            FParts = std::make_unique<TParts>();
        return *FParts;
    }
    template <class T> static T* Made(std::unique_ptr<T>& collection) {
        if (collection == nullptr)
            collection = std::make_unique<T>();
        return collection.get();
    }
    // Sets a reference that a free notification keeps from dangling.
    void Refer(TComponent*& reference, TComponent* value);

    std::string FFileName;
    mutable std::unique_ptr<TParts> FParts;
    int FPacketRecords = -1;
    bool FReadOnly = false;
    bool FStoreDefs = false;
    bool FAggregatesActive = false;
    bool FDisableStringTrim = false;
    bool FFetchOnDemand = true;
    bool FObjectView = true;
};
