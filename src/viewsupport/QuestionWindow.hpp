#pragma once
// A question in the app's look: the brand mark, a title, the message that says what happens,
// optionally a control to fill in (the launch template's field), and the kit's capsules to
// answer, on the theme's ground. Texts are shown as plain text, as given. The default answer
// takes Return wherever the keyboard is but on the other button; Escape answers Cancel.
#include <QDialog>
#include <QPointer>

#include <string>

class QVBoxLayout;

namespace stackyard {

class CapsuleButton;

struct Question {
    std::string title;
    std::string message;
    std::string confirmTitle;
    std::string cancelTitle = "Cancel";
    bool destructive = false;  // the confirming button removes something: drawn in danger colours
    // Return confirms; otherwise Return answers Cancel, and confirming takes a deliberate choice.
    bool confirmIsDefault = false;

    bool operator==(const Question&) const = default;
};

class QuestionWindow : public QDialog {
    Q_OBJECT
public:
    explicit QuestionWindow(const Question& question, QWidget* parent = nullptr);

    // A control shown under the message, which has the keyboard when the window opens.
    void setAccessory(QWidget* accessory);
    // Whether the person answered with the confirming button.
    bool confirmed() const { return confirmed_; }
    CapsuleButton* confirmButton() const { return confirm_; }
    CapsuleButton* cancelButton() const { return cancel_; }
    CapsuleButton* defaultButton() const { return confirmIsDefault_ ? confirm_ : cancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitHeight();

    QVBoxLayout* texts_;
    CapsuleButton* confirm_;
    CapsuleButton* cancel_;
    QPointer<QWidget> accessory_;
    bool confirmIsDefault_;
    bool confirmed_ = false;
};

}  // namespace stackyard
