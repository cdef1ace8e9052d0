/*
 * Ties the property names of a data module to the getters and setters that carry their values, and
 * passes the owner on to TComponent.
 */
#include "platform/classes/DataModule.h"

#include "platform/classes/ClassBuilder.h"

// Left and Top reach the module's own FLeft and FTop, which are separate from the DesignLeft and
// DesignTop inherited from TComponent.
BRELT_DEFINE_CLASS(TDataModule, TComponent,
                   builder.Creatable()
                       .Property("OldCreateOrder", &TDataModule::OldCreateOrder, &TDataModule::SetOldCreateOrder)
                       .Property("Left", &TDataModule::Left, &TDataModule::SetLeft)
                       .Property("Top", &TDataModule::Top, &TDataModule::SetTop)
                       .Property("Height", &TDataModule::Height, &TDataModule::SetHeight)
                       .Property("Width", &TDataModule::Width, &TDataModule::SetWidth)
                       .Property("OnCreate", &TDataModule::OnCreate, &TDataModule::SetOnCreate)
                       .Property("OnDestroy", &TDataModule::OnDestroy, &TDataModule::SetOnDestroy))

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) {}
