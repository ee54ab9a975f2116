#pragma once
// Text labels of the sheets, in the app's faces at the UI scale.
#include <QLabel>
#include <QString>

#include "theme/AppFonts.hpp"
#include "theme/Tokens.hpp"

namespace stackyard {

// A label in the app font (or the mono face) at `size` points times the UI scale, in `color`.
QLabel* textLabel(const QString& text, bool mono, FontWeight weight, double size, const Color& color);
// The same face, size and colour given to a label of another kind.
QLabel* styledTextLabel(QLabel* label, bool mono, FontWeight weight, double size, const Color& color);

// A label that wraps its text over at most `maxLines` lines and shortens the last one (the whole
// text is then its tooltip); it is as tall as the lines it shows at its width.
class LineLimitedLabel : public QLabel {
public:
    LineLimitedLabel(QString text, int maxLines, QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fit();
    QString fullText_;
    int maxLines_;
};

}  // namespace stackyard
