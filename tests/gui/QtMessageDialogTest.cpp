// MessageDlg on the Qt backend: a modal message box with the type's icon and title, the
// buttons asked for, the text as given, and the chosen button answered as its modal result.
#include "tests/support/QtTestSupport.h"

#include "platform/vcl/MessageDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// Runs MessageDlg for real and answers it from inside its own modal loop. As the call returns only
// when the box is answered, the answer is set up first: a TMessageBoxAnswerer that presses a
// button by its caption and records each box in Seen(), or a zero timer that fires once the loop
// runs. The tests then compare the returned modal result and what the box looked like. One
// answerer is made per case, so Seen()[0] belongs to that case, and its size is asserted before it
// is read.
TEST(QtMessageDialogTest, EachTypeHasItsIconAndTitle) {
    struct Case {
        TMsgDlgType Type;
        QMessageBox::Icon Icon;
        const char* Title;
    };
    QApplication::setApplicationDisplayName(QStringLiteral("Brelt designer"));
    const Case cases[] = {
        {mtWarning, QMessageBox::Warning, "Warning"},
        {mtError, QMessageBox::Critical, "Error"},
        {mtInformation, QMessageBox::Information, "Information"},
        {mtConfirmation, QMessageBox::Question, "Confirm"},
        {mtCustom, QMessageBox::NoIcon, "Brelt designer"},
    };
    for (const Case& c : cases) {
        TMessageBoxAnswerer person({QStringLiteral("OK")});
        EXPECT_EQ(MessageDlg("Text", c.Type, TMsgDlgButtons{mbOK}, 0), mrOk) << MsgDlgTypeToString(c.Type);
        ASSERT_EQ(person.Seen().size(), 1u) << MsgDlgTypeToString(c.Type);
        EXPECT_EQ(person.Seen()[0].Icon, c.Icon) << MsgDlgTypeToString(c.Type);
        EXPECT_EQ(person.Seen()[0].Title.toStdString(), c.Title) << MsgDlgTypeToString(c.Type);
    }
}

TEST(QtMessageDialogTest, TheButtonsAskedForAnswerTheirModalResults) {
    struct Case {
        const char* Name;
        TMsgDlgButtons Buttons;
        // The caption as the button shows it, with the & before its shortcut letter. "&No" and
        // "N&o to All" stand in one box with different letters.
        const char* Answer;
        TModalResult Result;
    };
    const Case cases[] = {
        {"Yes of Yes/No", mbYesNo, "&Yes", mrYes},
        {"No of Yes/No", mbYesNo, "&No", mrNo},
        {"OK alone", TMsgDlgButtons{mbOK}, "OK", mrOk},
        {"Cancel of OK/Cancel", mbOKCancel, "Cancel", mrCancel},
        {"Retry of Abort/Retry/Ignore", mbAbortRetryIgnore, "&Retry", mrRetry},
        {"No to All", TMsgDlgButtons{mbYes, mbNo, mbNoToAll, mbYesToAll, mbAll}, "N&o to All", mrNoToAll},
        {"Yes to All", TMsgDlgButtons{mbYesToAll, mbCancel}, "Yes to &All", mrYesToAll},
        {"All", TMsgDlgButtons{mbAll, mbCancel}, "&All", mrAll},
        {"Close", TMsgDlgButtons{mbClose}, "&Close", mrClose},
        {"Ignore", mbAbortRetryIgnore, "&Ignore", mrIgnore},
        {"Abort", mbAbortRetryIgnore, "&Abort", mrAbort},
    };
    for (const Case& c : cases) {
        TMessageBoxAnswerer person({QString::fromUtf8(c.Answer)});
        EXPECT_EQ(MessageDlg("Go on?", mtConfirmation, c.Buttons, 0), c.Result) << c.Name;
        ASSERT_EQ(person.Seen().size(), 1u) << c.Name;
        QStringList shown = person.Seen()[0].Buttons;
        QStringList asked;
        // These are names from the set, while shown holds captions, so the numbers are compared
        // and not the strings.
        for (const std::string& name : MsgDlgButtonNames(c.Buttons))
            asked.append(QString::fromStdString(name));
        EXPECT_EQ(shown.size(), asked.size()) << c.Name << ": one button for each asked for";
    }
}

TEST(QtMessageDialogTest, TheTextIsShownAsGiven) {
    // Qt can take text with tags for rich text. The <b> and the spaces before the line breaks must
    // come back unchanged.
    const std::string text = "Category List Type is a required field \nField <b>Path</b> not found \nContinue anyways?";
    TMessageBoxAnswerer person({QStringLiteral("&No")});
    EXPECT_EQ(MessageDlg(text, mtError, mbYesNo, 0), mrNo);
    ASSERT_EQ(person.Seen().size(), 1u);
    EXPECT_EQ(person.Seen()[0].Text.toStdString(), text);
    EXPECT_TRUE(person.Seen()[0].ApplicationModal) << "no other window takes input meanwhile";
    // The order counts here as well: Yes stands before No.
    EXPECT_EQ(person.Seen()[0].Buttons, (QStringList{"&Yes", "&No"}));
}

TEST(QtMessageDialogTest, EnterAndEscapeAnswerTheDialogsDefaultAndCancelButtons) {
    struct Case {
        const char* Name;
        TMsgDlgButtons Buttons;
        Qt::Key Key;
        TModalResult Result;
    };
    // Escape picks Cancel where there is one, No in a Yes/No box, and OK when it is the only
    // button. With Yes, No and Cancel together it answers mrCancel, not mrNo.
    const Case cases[] = {
        {"Enter on Yes/No", mbYesNo, Qt::Key_Return, mrYes},
        {"Escape on Yes/No", mbYesNo, Qt::Key_Escape, mrNo},
        {"Enter on OK/Cancel", mbOKCancel, Qt::Key_Return, mrOk},
        {"Escape on OK/Cancel", mbOKCancel, Qt::Key_Escape, mrCancel},
        {"Escape on Yes/No/Cancel", mbYesNoCancel, Qt::Key_Escape, mrCancel},
        {"Escape on OK alone", TMsgDlgButtons{mbOK}, Qt::Key_Escape, mrOk},
    };
    for (const Case& c : cases) {
        // Queued before the call, but run by the dialog's own loop; only then is there an active
        // modal widget to send the key to. The key is copied into the lambda.
        QTimer::singleShot(0, [key = c.Key] { QTest::keyClick(QApplication::activeModalWidget(), key); });
        EXPECT_EQ(MessageDlg("Keys", mtConfirmation, c.Buttons, 0), c.Result) << c.Name;
    }
}

TEST(QtMessageDialogTest, HelpLeavesTheDialogOpen) {
    bool openAfterHelp = false;
    // The locals can be captured by reference, because MessageDlg keeps this function waiting
    // while the timer fires. The ASSERT inside leaves only the lambda.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
            if (button->text() == "&Help")
                button->click();
        // If Help had asked the box to close, this would let it happen before visibility is read.
        QCoreApplication::processEvents();
        openAfterHelp = box->isVisible();
        // OK must be pressed too, or MessageDlg would never return.
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
            if (button->text() == "OK")
                button->click();
    });
    EXPECT_EQ(MessageDlg("With help", mtInformation, TMsgDlgButtons{mbOK, mbHelp}, 0), mrOk);
    EXPECT_TRUE(openAfterHelp);
}

} // namespace
