#pragma once
// The sheet that asks what an offered folder becomes, on screen: the heading and path, the
// question, the two choice cards ("Add just this folder", which Return runs, and "Use as a
// location") and the footer's note and Cancel (Escape). It changes nothing itself.
#include <QWidget>

#include "keys/KeyHandler.hpp"
#include "sheets/ClassifyFolderSheet.hpp"

namespace stackyard {

class AppState;

class ClassifyFolderSheetView : public QWidget, public KeyHandler {
    Q_OBJECT
public:
    ClassifyFolderSheetView(AppState& state, FolderCandidate candidate, QWidget* parent = nullptr);

    const ClassifyFolderSheet& sheet() const { return sheet_; }
    QSize sizeHint() const override;
    KeyAnswer handleKey(const RoutedKey& key) override;

    static constexpr int sheetWidth = 470;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppState& state_;
    ClassifyFolderSheet sheet_;
};

}  // namespace stackyard
