/*
 * Shows a sentence with Return keycaps set among its words and wrapped with them. Each measuring
 * or painting call builds a new QTextDocument from the line's parts, in which a keycap is a custom
 * text object carrying a picture from ReturnKeycapCache. The object reserves only the height above
 * the baseline, so the size methods add what hangs below the last line. Painting lays out the same
 * document at the widget's width.
 */
#include "theme/KeycapSentence.hpp"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextObjectInterface>

#include <algorithm>
#include <cmath>

#include "core/LinuxWords.hpp"
#include "core/UIScale.hpp"
#include "theme/KeyCap.hpp"
#include "theme/KeyCapLayout.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

namespace {

// Object types and properties start above Qt's user bases so they can't collide with its own. The
// picture and its centre height travel in the character format, which is all the object's methods
// get to work from.
constexpr int returnKeycapObjectType = QTextFormat::UserObject + 1;
constexpr int keycapImageProperty = QTextFormat::UserProperty + 1;
constexpr int keycapCentreProperty = QTextFormat::UserProperty + 2;

// The Return keycap as an inline object. The picture's middle sits a given height above the
// baseline, so it may hang below it; an inline object always rests on the baseline, so the
// object's box is only the picture's part above the baseline, and the rest is drawn below it.
class ReturnKeycapObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    static QSizeF pictureSize(const QTextFormat& format) {
        const QImage image = format.property(keycapImageProperty).value<QImage>();
        // The picture holds two pixels per point, and layout needs points: 80 pixels wide counts
        // as 40.
        return image.deviceIndependentSize();
    }
    // How high the picture reaches above the baseline.
    static double heightAboveBaseline(const QTextFormat& format) {
        // With the centre 4.55 above the baseline and a picture 20 high, 14.55 is above the
        // baseline and the other 5.45 hangs below.
        return format.doubleProperty(keycapCentreProperty) + pictureSize(format).height() / 2;
    }

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
        return {pictureSize(format).width(), heightAboveBaseline(format)};
    }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) override {
        const QImage image = format.property(keycapImageProperty).value<QImage>();
        // Starts at the top of the reserved box but uses the picture's full height, so it runs
        // past the box's lower edge on purpose. Drawing into `rect` itself would squash the
        // keycap.
        painter->drawImage(QRectF(rect.topLeft(), image.deviceIndependentSize()), image);
    }
};

// How far a Return keycap reaches below the laid-out document (a line holding only a keycap
// has no text descent under it): room the view adds at its bottom.
double keycapHangBelowDocument(QTextDocument& doc) {
    double lowest = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const double blockTop = doc.documentLayout()->blockBoundingRect(block).top();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.objectType() != returnKeycapObjectType) continue;
            // The part of the picture that intrinsicSize leaves out, and that the document's
            // height therefore doesn't know about.
            const double below =
                ReturnKeycapObject::pictureSize(format).height() - ReturnKeycapObject::heightAboveBaseline(format);
            // Neighbouring keycaps with equal formats can share one fragment and still wrap onto
            // different lines, so each character is checked.
            for (int i = 0; i < fragment.length(); ++i) {
                // Fragment positions count from the document's start, but the block's layout
                // counts from its own, hence the subtraction.
                const QTextLine line = block.layout()->lineForTextPosition(fragment.position() + i - block.position());
                // Line top plus ascent is the baseline, moved into document coordinates by the
                // block's top.
                if (line.isValid()) lowest = std::max(lowest, blockTop + line.y() + line.ascent() + below);
            }
        }
    }
    // Text descent often covers the overhang already. If the lowest keycap ends at 25.5 and the
    // document is 24 high, 1.5 is added; if it ends at 23, nothing is.
    return std::max(0.0, lowest - doc.size().height());
}

}  // namespace

ReturnKeycapCache& ReturnKeycapCache::shared() {
    // One cache for all sentences, created on first use, so equal keycaps are rendered once
    // between them.
    static ReturnKeycapCache cache;
    return cache;
}

QImage ReturnKeycapCache::image(const Tokens& tokens, double size, double scale) {
    const QString key = QString::fromStdString(returnKeycapCacheKey(tokens, size, scale));
    if (const auto found = images_.constFind(key); found != images_.constEnd()) return *found;

    const KeyCapOptions options{.glyph = toQString(LinuxWords::returnKey),
                                .label = toQString(LinuxWords::returnName),
                                .size = size,
                                .compact = true};
    const double dpi = screenDpiY();
    const SizeF keySize = KeyCap::layout(options, scale, dpi).size;
    // Room at the left and right only, so the keycap doesn't touch the words beside it. It is part
    // of the picture and so of the width the text layout reserves.
    const double margin = 1.5 * scale;
    const QSizeF points(keySize.width + 2 * margin, keySize.height);
    QImage image;
    if (points.width() >= 1 && points.height() >= 1) {
        // Two pixels per point keep the keycap sharp on dense screens. The device pixel ratio set
        // next lets the painter go on working in points.
        image = QImage((points * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        // A new QImage holds uninitialised memory; without this, the margins and the area around
        // the rounded corners would show noise.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        KeyCap::paint(painter, QPointF(margin, 0), options, tokens, scale, dpi);
    }
    // Covers a keycap under one point in size as well as a failed allocation. One transparent
    // point stands in, so callers always get an image with a valid size.
    if (image.isNull()) {
        image = QImage(2, 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
    }
    image.setText(QStringLiteral("Description"), QStringLiteral("the Return key"));
    // Counts pictures made, not requests: a hit has returned before this, while the transparent
    // substitute counts too.
    ++renders_;
    // Once past capacity the whole map is dropped, with no record of use kept. Formats that hold
    // an earlier picture are unaffected, because QImage shares its data by reference count.
    if (images_.size() > capacity) images_.clear();
    images_.insert(key, image);
    return image;
}

KeycapSentence::KeycapSentence(TourLine line, double size, FontWeight weight, Color color, QWidget* parent)
    : KitWidget(parent), line_(std::move(line)), size_(size), weight_(weight), color_(color) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A screen reader can't read the keycap pictures, so it gets the line's spoken form.
    setAccessibleName(QString::fromStdString(line_.spoken));
}

void KeycapSentence::setCentred(bool centred) {
    centred_ = centred;
    // A repaint is enough: alignment moves the lines within the width but leaves the size as it
    // was.
    update();
}

// Built afresh on each call, so a change of scale, theme or colour needs no invalidation here. The
// caller owns the document and, through it, the keycap handler.
std::unique_ptr<QTextDocument> KeycapSentence::document(double width) const {
    const double scale = currentUIScale();
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    if (centred_) {
        QTextOption option = document->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        document->setDefaultTextOption(option);
    }
    // The document is the handler's parent and deletes it. Without a handler for this type, Qt
    // would have no size or drawing for the keycaps.
    document->documentLayout()->registerHandler(returnKeycapObjectType, new ReturnKeycapObject(document.get()));
    document->setDefaultFont(appQFont(false, weight_, size_ * scale, dpiY()));
    QTextCursor cursor(document.get());
    QTextCharFormat text;
    text.setForeground(toQColor(color_));
    for (const TourLine::Part& part : line_.parts) {
        if (const auto* piece = std::get_if<std::string>(&part)) {
            cursor.insertText(QString::fromStdString(*piece), text);
            continue;
        }
        QTextCharFormat keycap;
        keycap.setObjectType(returnKeycapObjectType);
        // The size goes in unscaled, with the scale beside it, because KeyCap applies the scale
        // itself; passing size_ * scale would apply it twice.
        keycap.setProperty(keycapImageProperty, ReturnKeycapCache::shared().image(tokens(), size_, scale));
        keycap.setProperty(keycapCentreProperty, keycapCentreAboveBaseline());
        // Qt lays out a custom object in place of this one character, so a keycap wraps like a
        // single letter.
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), keycap);
    }
    // Set after the text is in. A negative width turns wrapping off, which sizeHint uses to get
    // the natural width.
    document->setTextWidth(width);
    return document;
}

// Puts the keycap's middle at about half the height of capitals, so it looks centred on the words:
// size 13 at scale 1 gives 4.55.
double KeycapSentence::keycapCentreAboveBaseline() const { return 0.35 * size_ * currentUIScale(); }

QSize KeycapSentence::sizeHint() const {
    const auto doc = document(-1);
    // The extra pixel keeps rounding from making the line wrap at its own preferred width.
    return QSize(static_cast<int>(std::ceil(doc->size().width())) + 1,
                 static_cast<int>(std::ceil(doc->size().height() + keycapHangBelowDocument(*doc))));
}

int KeycapSentence::heightForWidth(int width) const {
    // Must use the same width as paintEvent will, or the lines would break elsewhere and the
    // height wouldn't fit them.
    const auto doc = document(width);
    return static_cast<int>(std::ceil(doc->size().height() + keycapHangBelowDocument(*doc)));
}

void KeycapSentence::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto doc = document(width());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, toQColor(color_));
    // Draws from the widget's top-left corner, so any spare height stays at the bottom, where the
    // last keycap may hang into it.
    doc->documentLayout()->draw(&painter, context);
}

}  // namespace stackyard

#include "KeycapSentence.moc"
