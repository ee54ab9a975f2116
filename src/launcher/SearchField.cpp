#include "launcher/SearchField.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>

namespace stackyard {

SearchField::SearchField(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setAttribute(Qt::WA_InputMethodEnabled);
}

void SearchField::focusWithCaretAtEnd() {
    setFocus(Qt::OtherFocusReason);
    if (isComposing()) return;
    deselect();
    setCursorPosition(static_cast<int>(text().size()));
}

void SearchField::inputMethodEvent(QInputMethodEvent* event) {
    preedit_ = event->preeditString();
    QLineEdit::inputMethodEvent(event);
}

void SearchField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (isComposing()) {
            // Return ends the composition: the marked text becomes part of the query.
            const QString committed = preedit_;
            QGuiApplication::inputMethod()->commit();
            // An input method that keeps the text is ended here, as everyone hears: the key
            // router too, which then takes Return as the launcher's again.
            if (!preedit_.isEmpty() && preedit_ == committed) {
                QInputMethodEvent commit;
                commit.setCommitString(committed);
                QCoreApplication::sendEvent(this, &commit);
            }
        }
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace stackyard
