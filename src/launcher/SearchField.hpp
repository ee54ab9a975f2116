#pragma once
// The launcher's search field. It follows the input method: while a composition is under way
// its marked text is not yet part of the query, Return commits the composition instead of
// opening anything, and a request to move the caret to the end waits until the composition ends.
// Submitting the field does nothing: the launcher's keys decide what Return opens.
#include <QLineEdit>

namespace stackyard {

class SearchField : public QLineEdit {
    Q_OBJECT
public:
    explicit SearchField(QWidget* parent = nullptr);

    bool isComposing() const { return !preedit_.isEmpty(); }
    const QString& markedText() const { return preedit_; }
    // Focus with the caret at the end; during a composition the caret stays where it is.
    void focusWithCaretAtEnd();

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString preedit_;
};

}  // namespace stackyard
