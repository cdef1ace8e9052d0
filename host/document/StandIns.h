#pragma once
// Makes the stand-in for a component of a class the host does not know, from what its
// description says: a dataset when its class is a well-known dataset class, or when it has a
// FieldDefs collection or field children; a field when its class name ends with "Field"; else
// a container that takes any property and any child (see StandInControl.h). The stand-in keeps
// the description's class name.
#include "platform/classes/Component.h"
#include "platform/forms/FormTree.h"

TComponent* CreateStandIn(const TFormObject& node, TComponent& owner);

// Whether the description of a component of that class holds a dataset's parts.
bool DescribesDataSet(const TFormObject& node);
