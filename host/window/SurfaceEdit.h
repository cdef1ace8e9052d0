#pragma once
// Moves and sizes written to the module as the environment writes them: Left, Top, Width and
// Height, only the lines of the values that changed, through the session, so that the title
// marks the module modified and a save writes them. A component of a class the host knows
// takes the values through its published properties; a stand-in, which models none, has its
// values written into its object's lines as they are.
#include "host/document/DesignSession.h"

#include <optional>
#include <vector>

struct TBoundsChange {
    TComponent* Component = nullptr;
    int Left = 0;
    int Top = 0;
    // None for a component that is no control (an icon has a place, not a size).
    std::optional<int> Width;
    std::optional<int> Height;
};

// All of them as one change. Raises what the session or a setter raises.
void ChangeBounds(TDesignSession& session, const std::vector<TBoundsChange>& changes);
