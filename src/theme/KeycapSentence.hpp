#pragma once
// A line of tour text in which the Return key is an inline keycap picture. Each look of the
// picture (size, scale, colours, dark or light) is rendered once and cached for the process.
#include <QHash>
#include <QImage>

#include "theme/AppFonts.hpp"
#include "theme/Color.hpp"
#include "theme/KitWidget.hpp"
#include "theme/TourLine.hpp"

#include <QTextDocument>
#include <memory>

namespace stackyard {

class ReturnKeycapCache {
public:
    static ReturnKeycapCache& shared();

    // The Return keycap ("↵ return", compact) for these tokens at `size` × `scale`, rendered
    // at two pixels per point with 1.5 × scale points of room on either side.
    QImage image(const Tokens& tokens, double size, double scale);

    int size() const { return static_cast<int>(images_.size()); }
    int renderCount() const { return renders_; }
    void clear() { images_.clear(); }

    static constexpr int capacity = 64;  // the cache is emptied whole when it holds more

private:
    QHash<QString, QImage> images_;
    int renders_ = 0;
};

class KeycapSentence : public KitWidget {
    Q_OBJECT
public:
    KeycapSentence(TourLine line, double size, FontWeight weight, Color color, QWidget* parent = nullptr);

    // Centres each line of a sentence that wraps (headings); lines start at the left otherwise.
    void setCentred(bool centred);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // The sentence's document as it is drawn, for tests and painters.
    std::unique_ptr<QTextDocument> document(double width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double keycapCentreAboveBaseline() const;

    TourLine line_;
    double size_;
    FontWeight weight_;
    Color color_;
    bool centred_ = false;
};

}  // namespace stackyard
