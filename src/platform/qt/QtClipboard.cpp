/*
 * Replaces the system clipboard's text, leaving the X11 primary selection as it is.
 */
#include "platform/qt/QtClipboard.hpp"

#include <QClipboard>
#include <QGuiApplication>

namespace stackyard {

void QtClipboard::setText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

}  // namespace stackyard
