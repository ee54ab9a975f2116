#pragma once
// The hint shown while folders are dragged over the panel: a dashed card in the middle.
#include <QWidget>

namespace stackyard {

class FolderDropOverlay : public QWidget {
    Q_OBJECT
public:
    explicit FolderDropOverlay(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace stackyard
