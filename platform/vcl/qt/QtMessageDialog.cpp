/*
 * Builds one QMessageBox per call, runs it modally and turns the clicked button back into a modal
 * result. Switch functions translate the dialog type into icon and title and a requested button
 * into caption and role. Two maps then tie Qt's buttons to the model's: one reads the answer, the
 * other picks the buttons for Enter and Escape. The box lives on the stack, so it and its buttons
 * go when the function returns.
 */
#include "platform/vcl/qt/QtMessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace {

struct TButtonLook {
    const char* Caption;
    QMessageBox::ButtonRole Role;
};

TButtonLook LookOf(TMsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return {"&Yes", QMessageBox::YesRole};
    case mbNo:
        return {"&No", QMessageBox::NoRole};
    case mbOK:
        return {"OK", QMessageBox::AcceptRole};
    case mbCancel:
        return {"Cancel", QMessageBox::RejectRole};
    case mbAbort:
        return {"&Abort", QMessageBox::RejectRole};
    case mbRetry:
        return {"&Retry", QMessageBox::AcceptRole};
    case mbIgnore:
        return {"&Ignore", QMessageBox::AcceptRole};
    case mbAll:
        return {"&All", QMessageBox::YesRole};
    case mbNoToAll:
        return {"N&o to All", QMessageBox::NoRole};
    case mbYesToAll:
        return {"Yes to &All", QMessageBox::YesRole};
    case mbHelp:
        return {"&Help", QMessageBox::HelpRole};
    case mbClose:
        return {"&Close", QMessageBox::RejectRole};
    }
    return {"", QMessageBox::InvalidRole};
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

QString TitleOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QStringLiteral("Warning");
    case mtError:
        return QStringLiteral("Error");
    case mtInformation:
        return QStringLiteral("Information");
    case mtConfirmation:
        return QStringLiteral("Confirm");
    case mtCustom:
        break;
    }
    return QApplication::applicationDisplayName();
}

} // namespace

int QtMessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr)
        parent = QApplication::activeWindow();
    QMessageBox box(IconOf(type), TitleOf(type), QString::fromStdString(msg), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    // The box speaks for the dialog that asks, in its font; a window does not inherit it.
    if (parent != nullptr)
        box.setFont(parent->font());
    box.setWindowModality(Qt::ApplicationModal);

    std::map<QAbstractButton*, TMsgDlgBtn> answers;
    std::map<TMsgDlgBtn, QPushButton*> made;
    // Walks the enumerators from mbYes to mbClose, so these two must stay the ends of a contiguous
    // range; a button outside it would not be added.
    for (int b = mbYes; b <= mbClose; ++b) {
        const auto button = static_cast<TMsgDlgBtn>(b);
        if (!buttons.Contains(button))
            continue;
        const TButtonLook look = LookOf(button);
        QPushButton* pushButton = box.addButton(QString::fromUtf8(look.Caption), look.Role);
        made[button] = pushButton;
        if (button == mbHelp)
            QObject::disconnect(pushButton, &QAbstractButton::clicked, nullptr, nullptr); // closes nothing
        else
            answers[pushButton] = button;
    }
    // An empty set and one holding just mbHelp both end up here, because Help is made but never
    // entered in answers.
    if (answers.empty()) { // a dialog without a button that closes it could never be answered
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        made[mbOK] = ok;
        answers[ok] = mbOK;
    }

    // The order of the candidates decides, not the order of the map: with Yes, No and Cancel made,
    // Enter gets Yes and Escape gets Cancel.
    auto first = [&](std::initializer_list<TMsgDlgBtn> candidates) -> QPushButton* {
        for (TMsgDlgBtn candidate : candidates)
            if (auto at = made.find(candidate); at != made.end())
                return at->second;
        return nullptr;
    };
    QPushButton* defaultButton = first({mbOK, mbYes});
    // The map has at least one entry by now, since OK was added if nothing else answers. It is
    // sorted by enumerator, so its first entry is the lowest button made.
    box.setDefaultButton(defaultButton != nullptr ? defaultButton : made.begin()->second);
    if (QPushButton* escape = first({mbCancel, mbNo, mbOK}))
        box.setEscapeButton(escape);

    box.exec();
    // A box that ends without a clicked button gives null here, which is not in the map and so
    // counts as mrCancel.
    auto answer = answers.find(box.clickedButton());
    return answer != answers.end() ? ModalResultOfButton(answer->second) : mrCancel;
}
