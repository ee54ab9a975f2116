#pragma once
// The line over a browsed folder's rows in the list pane: a round Back button, which goes out
// of the folder as Ctrl+[ does, and where the browsing stands ("Code › web › shop", in the
// mono face), its start cut when the line is too short. It shows only while the person
// browses inside a folder.
#include <QAbstractButton>
#include <QWidget>

namespace stackyard {

class AppState;

class BrowseTitleLine : public QWidget {
    Q_OBJECT
public:
    BrowseTitleLine(AppState& state, QWidget* parent);

    QAbstractButton* backButton() const { return back_; }
    const QString& title() const { return title_; }
    // Follows the browse stack: shown with its title inside a folder, hidden outside.
    void sync();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitHeight();

    AppState& state_;
    QAbstractButton* back_ = nullptr;
    QString title_;
};

}  // namespace stackyard
