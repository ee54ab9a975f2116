/*
 * Shows a still New Project form: a painted title, name field and destination row, with real child
 * widgets for the Git chip and the two buttons. All positions come from geometry(): the
 * constructor takes the widget's height from it, placeChildren sets the child widgets by it and
 * paintContent draws by it. It asks the children for their size hints, so they have to exist
 * before the first call.
 */
#include "tour/TourMiniNewProject.hpp"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/UIScale.hpp"
#include "sheets/CheckChip.hpp"
#include "sheets/QuietCapsuleButton.hpp"
#include "sheets/SplitCreateButton.hpp"
#include "theme/QtTheme.hpp"
#include "theme/RoundedCardBackground.hpp"
#include "theme/SymbolImages.hpp"

namespace stackyard {

namespace {

constexpr double sheetPadding = 16, sheetSpacing = 12, rowSide = 11, rowTopBottom = 8;

QFont titleFont() { return appQFont(false, FontWeight::semibold, 15 * currentUIScale(), screenDpiY()); }

}  // namespace

TourMiniNewProject::TourMiniNewProject(std::optional<ConnectiveApp> returnApp, QString locationName, double width,
                                       QWidget* parent)
    : TourMiniWindow(parent), locationName_(std::move(locationName)) {
    // The chip's getter always answers true and its setter drops the value, and the buttons get
    // empty actions, so a child that was triggered would still change nothing.
    git_ = new CheckChip(
        "Git repo", "Git repo", [] { return true; }, [](bool) {}, false, this);
    cancel_ = new QuietCapsuleButton(
        "Cancel", QKeySequence(), [] {}, this);
    create_ = new SplitCreateButton([] {}, [] {}, this);
    create_->setLook({.app = std::move(returnApp),
                      .combo = KeyCombo::none(),
                      .canCreate = true,
                      .menuOpen = false,
                      .arrowFocused = false,
                      .showsKeyChip = true});
    // Reaches only children that exist already, so it comes after all three are made.
    makeInert();
    // The widget doesn't have its final size yet, so only the vertical positions count here; they
    // don't depend on it. buttons.bottom() already includes the top shadow margin, which leaves
    // the bottom padding and shadow to add.
    const Geometry g = geometry();
    setFixedSize(static_cast<int>(std::ceil(width + 2 * shadowSide)),
                 static_cast<int>(std::ceil(g.buttons.bottom() + sheetPadding + shadowBottom)));
    // Called directly because Qt holds back the resize event of a hidden widget until it is shown.
    placeChildren();
}

// Stacks four bands of equal width downwards, 12 apart. At scale 1 with a title 18 high, a chip of
// 22 and buttons of 28, the title spans 25 to 43, the field 55 to 89, the destination 101 to 139
// and the buttons 151 to 179, which makes the widget 179 + 16 + 19 = 214 high.
TourMiniNewProject::Geometry TourMiniNewProject::geometry() const {
    const double s = currentUIScale();
    const QRectF body = card();
    const double left = body.left() + sheetPadding;
    const double width = body.width() - 2 * sheetPadding;
    Geometry g;
    double y = shadowTop + sheetPadding;
    g.title = QRectF(left, y, width, QFontMetricsF(titleFont()).height());
    y = g.title.bottom() + sheetSpacing;
    g.field = QRectF(left, y, width, 34 * s);
    y = g.field.bottom() + sheetSpacing;
    // The row grows with the chip, but keeps at least 18 scaled units of content when the chip is
    // lower.
    const double rowContent = std::max<double>(git_->sizeHint().height(), 18 * s);
    g.destination = QRectF(left, y, width, rowContent + 2 * rowTopBottom);
    y = g.destination.bottom() + sheetSpacing;
    const double buttons = std::max<double>(create_->sizeHint().height(), cancel_->sizeHint().height());
    g.buttons = QRectF(left, y, width, buttons);
    return g;
}

void TourMiniNewProject::resizeEvent(QResizeEvent* event) {
    TourMiniWindow::resizeEvent(event);
    placeChildren();
}

void TourMiniNewProject::placeChildren() {
    const Geometry g = geometry();
    const QSize chip = git_->sizeHint();
    git_->setGeometry(static_cast<int>(g.destination.right() - rowSide - chip.width()),
                      static_cast<int>(g.destination.center().y() - chip.height() / 2.0), chip.width(), chip.height());
    const QSize create = create_->sizeHint();
    // The create button gets at most 70% of the row, which leaves room for Cancel when its hint is
    // wide. In a row 300 wide a hint of 240 is cut to 210, and Cancel ends 8 to the left of it.
    const int createWidth = std::min(create.width(), static_cast<int>(g.buttons.width() * 0.7));
    const QRect createRect(static_cast<int>(g.buttons.right() - createWidth),
                           static_cast<int>(g.buttons.center().y() - create.height() / 2.0), createWidth,
                           create.height());
    create_->setGeometry(createRect);
    const QSize cancel = cancel_->sizeHint();
    cancel_->setGeometry(createRect.left() - 8 - cancel.width(),
                         static_cast<int>(g.buttons.center().y() - cancel.height() / 2.0), cancel.width(),
                         cancel.height());
}

void TourMiniNewProject::paintContent(QPainter& p, const QRectF&, const Tokens& t) {
    const double s = currentUIScale();
    const double dpi = screenDpiY();
    const Geometry g = geometry();
    p.setFont(titleFont());
    p.setPen(toQColor(t.text()));
    p.drawText(g.title, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("New project"));

    fillRoundedRect(p, g.field, 9, toQColor(t.searchBG()));
    strokeRoundedRectCentred(p, g.field.adjusted(0.5, 0.5, -0.5, -0.5), 9, toQColor(t.searchBorder()), 1);
    const QFont nameFont = appQFont(false, FontWeight::regular, 14 * s, dpi);
    const QString name = QStringLiteral("Q4 planning");
    const QRectF nameRect = g.field.adjusted(11, 0, -11, 0);
    // The pen is still the text colour set for the title.
    p.setFont(nameFont);
    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, name);
    const double caret = nameRect.left() + QFontMetricsF(nameFont).horizontalAdvance(name) + 1;
    p.fillRect(QRectF(caret, g.field.center().y() - 8 * s, 1.5, 16 * s), toQColor(t.accent()));

    RoundedCardBackground::paint(p, g.destination, t);
    const QRectF row = g.destination.adjusted(rowSide, 0, -rowSide, 0);
    double x = row.left();
    const double glyph = 13 * s;
    SymbolImages::paint(p, QRectF(x, row.center().y() - glyph / 2, glyph, glyph), "folder", 11 * s,
                        toQColor(t.muted()));
    x += glyph + 7;
    const QFont folderFont = appQFont(true, FontWeight::medium, 12.5 * s, dpi);
    const QString folder = QStringLiteral("q4_planning");
    p.setFont(folderFont);
    p.setPen(toQColor(t.text()));
    p.drawText(QRectF(x, row.top(), row.width(), row.height()), Qt::AlignLeft | Qt::AlignVCenter, folder);
    x += QFontMetricsF(folderFont).horizontalAdvance(folder) + 7;
    const QFont whereFont = appQFont(false, FontWeight::regular, 12 * s, dpi);
    // The location gets the space up to 6 before the chip's actual place, so placeChildren must
    // have run. With x at 150 and the chip at 260 that is 104, and longer text is elided. If the
    // folder name already reaches the chip, the width stops at 0 instead of going negative.
    const double whereWidth = std::max(0.0, git_->geometry().left() - 6 - x);
    p.setFont(whereFont);
    p.setPen(toQColor(t.muted()));
    p.drawText(QRectF(x, row.top(), whereWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(whereFont).elidedText(QStringLiteral("in ") + locationName_, Qt::ElideRight, whereWidth));
}

}  // namespace stackyard
