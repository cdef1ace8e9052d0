#pragma once
// Help > About: the entries that the loaded packages added to the splash screen, each picture
// beside its caption, and the loaded packages with their descriptions and versions.
#include "host/commands/HostPackages.h"

#include <QDialog>

class TAboutDialog : public QDialog {
public:
    explicit TAboutDialog(const THostPackages& packages, QWidget* parent = nullptr);
};
