#include "platform/vcl/qt/QtColor.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

struct TSystemRole {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// Indexed by the system colour's number; the environment's 3D and caption colours have no
// role of their own in Qt, so each takes the role that looks most alike.
constexpr std::array<std::optional<TSystemRole>, 25> SystemRoles = {{
    TSystemRole{QPalette::Active, QPalette::Button},            // clScrollBar
    TSystemRole{QPalette::Active, QPalette::Dark},              // clBackground
    TSystemRole{QPalette::Active, QPalette::Highlight},         // clActiveCaption
    TSystemRole{QPalette::Inactive, QPalette::Highlight},       // clInactiveCaption
    TSystemRole{QPalette::Active, QPalette::Window},            // clMenu
    TSystemRole{QPalette::Active, QPalette::Base},              // clWindow
    TSystemRole{QPalette::Active, QPalette::Shadow},            // clWindowFrame
    TSystemRole{QPalette::Active, QPalette::WindowText},        // clMenuText
    TSystemRole{QPalette::Active, QPalette::WindowText},        // clWindowText
    TSystemRole{QPalette::Active, QPalette::HighlightedText},   // clCaptionText
    TSystemRole{QPalette::Active, QPalette::Window},            // clActiveBorder
    TSystemRole{QPalette::Inactive, QPalette::Window},          // clInactiveBorder
    TSystemRole{QPalette::Active, QPalette::Dark},              // clAppWorkSpace
    TSystemRole{QPalette::Active, QPalette::Highlight},         // clHighlight
    TSystemRole{QPalette::Active, QPalette::HighlightedText},   // clHighlightText
    TSystemRole{QPalette::Active, QPalette::Button},            // clBtnFace
    TSystemRole{QPalette::Active, QPalette::Dark},              // clBtnShadow
    TSystemRole{QPalette::Disabled, QPalette::Text},            // clGrayText
    TSystemRole{QPalette::Active, QPalette::ButtonText},        // clBtnText
    TSystemRole{QPalette::Inactive, QPalette::HighlightedText}, // clInactiveCaptionText
    TSystemRole{QPalette::Active, QPalette::Light},             // clBtnHighlight
    TSystemRole{QPalette::Active, QPalette::Shadow},            // cl3DDkShadow
    TSystemRole{QPalette::Active, QPalette::Midlight},          // cl3DLight
    TSystemRole{QPalette::Active, QPalette::ToolTipText},       // clInfoText
    TSystemRole{QPalette::Active, QPalette::ToolTipBase},       // clInfoBk
}};

} // namespace

QColor ToQColor(TColor color, const QPalette& palette) {
    const auto bits = static_cast<std::uint32_t>(color);
    if (IsSystemColor(color)) {
        const std::uint32_t index = bits & 0xFFu;
        if ((bits & 0x00FFFF00u) != 0 || index >= SystemRoles.size() || !SystemRoles[index])
            return {};
        return palette.color(SystemRoles[index]->Group, SystemRoles[index]->Role);
    }
    if ((bits & 0xFF000000u) != 0) // clNone, clDefault and other markers
        return {};
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}
