#include "launcher/LauncherRootView.hpp"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/UIScale.hpp"
#include "launcher/ContextMenuHost.hpp"
#include "launcher/FooterHints.hpp"
#include "launcher/LauncherGlassBackground.hpp"
#include "launcher/LauncherListModel.hpp"
#include "launcher/LauncherOverlayHost.hpp"
#include "launcher/LauncherRowDelegate.hpp"
#include "launcher/ListContent.hpp"
#include "launcher/NavigationBarModel.hpp"
#include "launcher/RootOverlays.hpp"
#include "launcher/RowClicks.hpp"
#include "launcher/SearchField.hpp"
#include "sheets/EditRootSheetView.hpp"
#include "sheets/NewProjectSheet.hpp"
#include "state/AppState.hpp"
#include "theme/CapsuleLabel.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "viewsupport/SheetHost.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard {

namespace {

// The toast: the feedback's message in a capsule, green-marked for success, red for an error.
class FeedbackToast : public QWidget {
public:
    explicit FeedbackToast(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void show(const Feedback& feedback) {
        feedback_ = feedback;
        adjustSize();
        QWidget::show();
        update();
    }
    const Feedback& feedback() const { return feedback_; }
    QSize sizeHint() const override {
        const double scale = currentUIScale();
        const QFontMetricsF metrics(appQFont(false, FontWeight::medium, 12.5 * scale));
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(toQString(feedback_.message)) + 48 * scale)),
                static_cast<int>(std::ceil(34 * scale))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        const double scale = currentUIScale();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.fillPath(capsulePath(r), toQColor(tokens.base()));
        p.setPen(QPen(toQColor(tokens.border()), 1));
        p.drawPath(capsulePath(r));
        const Color mark = feedback_.kind == Feedback::Kind::error ? tokens.dangerColor() : tokens.successColor();
        const double dot = 7 * scale;
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(mark));
        p.drawEllipse(QRectF(14 * scale, r.center().y() - dot / 2, dot, dot));
        p.setFont(appQFont(false, FontWeight::medium, 12.5 * scale));
        p.setPen(toQColor(tokens.text()));
        p.drawText(r.adjusted(28 * scale, 0, -14 * scale, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   toQString(feedback_.message));
    }

private:
    Feedback feedback_;
};

// A capsule of the kit that acts on a click.
class CapsuleButton : public CapsuleLabel {
public:
    CapsuleButton(CapsuleKind kind, const QString& title, std::function<void()> action, QWidget* parent)
        : CapsuleLabel(kind, title, parent), action_(std::move(action)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && action_) action_();
    }

private:
    std::function<void()> action_;
};

// A confirmation: its title, message, Cancel and the (destructive) confirm button. Return
// confirms, Escape cancels.
class ConfirmSheet : public QWidget {
public:
    ConfirmSheet(AppState& state, Confirmation confirmation) : state_(state), confirmation_(std::move(confirmation)) {
        const double scale = currentUIScale();
        setObjectName("confirmSheet");
        setFocusPolicy(Qt::StrongFocus);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(22 * scale, 20 * scale, 22 * scale, 18 * scale);
        layout->setSpacing(10 * scale);
        auto* title = new QLabel(toQString(confirmation_.title), this);
        title->setFont(appQFont(false, FontWeight::semibold, 15 * scale));
        title->setObjectName("confirmTitle");
        auto* message = new QLabel(toQString(confirmation_.message), this);
        message->setObjectName("confirmMessage");
        message->setWordWrap(true);
        message->setFont(appQFont(false, FontWeight::regular, 12 * scale));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->setSpacing(8);
        buttons->addWidget(new CapsuleButton(CapsuleKind::quiet, QStringLiteral("Cancel"), [this] { cancelled(); }, this));
        buttons->addWidget(new CapsuleButton(confirmation_.destructive ? CapsuleKind::destructive : CapsuleKind::primary,
                                             toQString(confirmation_.confirmLabel), [this] { confirmed(); }, this));
        layout->addWidget(title);
        layout->addWidget(message);
        layout->addLayout(buttons);
        setFixedWidth(static_cast<int>(360 * scale));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return confirmed();
        if (event->key() == Qt::Key_Escape) return cancelled();
        QWidget::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        for (auto* label : findChildren<QLabel*>()) {
            const QColor colour = toQColor(label->objectName() == "confirmTitle" ? tokens.text() : tokens.muted());
            QPalette palette = label->palette();
            if (palette.color(QPalette::WindowText) != colour) {
                palette.setColor(QPalette::WindowText, colour);
                label->setPalette(palette);
            }
        }
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        fillRoundedRect(p, rect(), 14, toQColor(tokens.base()));
        strokeRoundedRectInside(p, rect(), 14, toQColor(tokens.border()), 1);
    }

private:
    void confirmed() {
        if (confirmation_.confirm) confirmation_.confirm(state_);
    }
    void cancelled() { state_.setOverlay(std::nullopt); }

    AppState& state_;
    Confirmation confirmation_;
};

// The footer: the widest variant of the key hints that fits.
class FooterBar : public QWidget {
public:
    FooterBar(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
        setFixedHeight(static_cast<int>(std::ceil(36 * currentUIScale())));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        const double scale = currentUIScale();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QFont glyph = appQFont(true, FontWeight::medium, 10.5 * scale);
        const QFont label = appQFont(false, FontWeight::regular, 11 * scale);
        const QFontMetricsF g(glyph), l(label);
        auto hintsWidth = [&](const std::vector<FooterHint>& hints, int variant) {
            double w = 0;
            for (const auto& hint : hints)
                w += g.horizontalAdvance(toQString(hint.glyph)) + 10 +
                     (hint.label.empty() ? 0 : 5 + l.horizontalAdvance(toQString(hint.label))) +
                     FooterHints::spacing(variant);
            return w;
        };
        std::vector<double> widths;
        for (int v = 0; v < FooterHints::variantCount; ++v) widths.push_back(hintsWidth(FooterHints::hints(state_, v), v));
        const int variant = FooterHints::chooseVariant(widths, width() - 40.0);
        const auto hints = FooterHints::hints(state_, variant);
        double leading = 20;
        double trailing = width() - 20;
        const double cy = height() / 2.0;
        auto drawHint = [&](const FooterHint& hint, double x) {
            const double gw = g.horizontalAdvance(toQString(hint.glyph)) + 10;
            const QRectF cap(x, cy - 9 * scale, gw, 18 * scale);
            fillRoundedRect(p, cap, 5, toQColor(tokens.surface2().withOpacity(hint.enabled ? 1 : 0.5)));
            p.setFont(glyph);
            p.setPen(toQColor(tokens.muted()));
            p.drawText(cap, Qt::AlignCenter, toQString(hint.glyph));
            if (!hint.label.empty()) {
                p.setFont(label);
                p.setPen(toQColor(hint.enabled ? tokens.muted() : tokens.faint()));
                p.drawText(QPointF(cap.right() + 5, cy + l.ascent() / 2 - 1), toQString(hint.label));
            }
        };
        for (const auto& hint : hints) {
            const double w = g.horizontalAdvance(toQString(hint.glyph)) + 10 +
                             (hint.label.empty() ? 0 : 5 + l.horizontalAdvance(toQString(hint.label)));
            if (hint.leading) {
                drawHint(hint, leading);
                leading += w + FooterHints::spacing(variant);
            }
        }
        std::vector<const FooterHint*> tail;
        for (const auto& hint : hints)
            if (!hint.leading) tail.push_back(&hint);
        for (auto it = tail.rbegin(); it != tail.rend(); ++it) {
            const FooterHint& hint = **it;
            const double w = g.horizontalAdvance(toQString(hint.glyph)) + 10 +
                             (hint.label.empty() ? 0 : 5 + l.horizontalAdvance(toQString(hint.label)));
            trailing -= w;
            drawHint(hint, trailing);
            trailing -= FooterHints::spacing(variant);
        }
    }

private:
    AppState& state_;
};


// The search row's capsule: searchBG, corners of 11, outlined in searchBorder.
class SearchRow : public QWidget {
public:
    explicit SearchRow(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The field draws on the row: no base of its own, the theme's text colours.
        if (auto* field = findChild<QLineEdit*>()) {
            QPalette palette = field->palette();
            if (palette.color(QPalette::Text) != toQColor(tokens.text()) || palette.color(QPalette::Base) != Qt::transparent) {
                palette.setColor(QPalette::Base, Qt::transparent);
                palette.setColor(QPalette::Text, toQColor(tokens.text()));
                palette.setColor(QPalette::PlaceholderText, toQColor(tokens.faint()));
                field->setPalette(palette);
            }
        }
        fillRoundedRect(p, rect(), 11, toQColor(tokens.searchBG()));
        strokeRoundedRectInside(p, rect(), 11, toQColor(tokens.searchBorder()), 1);
        // The magnifying glass at the row's leading edge.
        const double scale = currentUIScale();
        const double side = 12 * scale;
        const QRectF glass(13, height() / 2.0 - side / 2, side, side);
        p.setPen(QPen(toQColor(tokens.muted()), 1.4 * scale, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF lens(glass.left(), glass.top(), side * 0.72, side * 0.72);
        p.drawEllipse(lens);
        p.drawLine(lens.center() + QPointF(side * 0.26, side * 0.26), glass.bottomRight());
    }
};

// The top row: the brand and the "New project" button.
class TopRow : public QWidget {
public:
    TopRow(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
        setFixedHeight(static_cast<int>(std::ceil(std::max(24.0, 12.5 * currentUIScale() * 1.3 + 20))));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (buttonRect().contains(event->position())) state_.beginNewProject(state_.query());
    }
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        const double scale = currentUIScale();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF mark(0, height() / 2.0 - 12, 24, 24);
        fillRoundedRect(p, mark, 6, toQColor(tokens.accent()));
        p.setPen(toQColor(tokens.accentText()));
        p.setFont(appQFont(false, FontWeight::bold, 13));
        p.drawText(mark, Qt::AlignCenter, QStringLiteral("S"));
        p.setFont(appQFont(false, FontWeight::semibold, 14 * scale));
        p.setPen(toQColor(tokens.text()));
        p.drawText(QRectF(32, 0, 200 * scale, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Stackyard"));
        const QRectF button = buttonRect();
        fillRoundedRect(p, button, 11, toQColor(tokens.buttonBG()));
        p.setPen(toQColor(tokens.buttonText()));
        p.setFont(appQFont(false, FontWeight::medium, 12.5 * scale));
        p.drawText(button.adjusted(14, 0, -14, 0), Qt::AlignCenter, QStringLiteral("+  New project"));
    }

private:
    QRectF buttonRect() const {
        const double scale = currentUIScale();
        const double w = QFontMetricsF(appQFont(false, FontWeight::medium, 12.5 * scale))
                             .horizontalAdvance(QStringLiteral("+  New project")) + 28;
        return {width() - w, 0, w, double(height())};
    }
    AppState& state_;
};


// The navigation bar over the list: the scope's title opening the scope menu, the focus marks,
// and the Favorites filter at the trailing edge.
class NavigationBar : public QWidget {
public:
    NavigationBar(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
        setFixedHeight(static_cast<int>(std::ceil(36 * currentUIScale())));
        setToolTip(toQString(NavigationBarModel::scopeAccessibilityHint));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (favoritesRect().contains(event->position())) {
            state_.setFavoritesOnly(!state_.favoritesOnly());
            return;
        }
        if (!titleRect().contains(event->position())) return;
        QMenu menu(this);
        for (const ScopeMenuItem& item : NavigationBarModel::scopeMenu(state_)) {
            if (item.kind == ScopeMenuItem::Kind::divider) {
                menu.addSeparator();
                continue;
            }
            if (item.kind == ScopeMenuItem::Kind::manageLocation) continue;
            QAction* action = menu.addAction(toQString(item.title));
            if (item.scope) {
                action->setCheckable(true);
                action->setChecked(*item.scope == state_.scope());
            }
            connect(action, &QAction::triggered, this, [this, item] {
                if (item.scope) NavigationBarModel::selectScope(state_, *item.scope);
                else NavigationBarModel::activate(state_, item);
            });
        }
        menu.exec(mapToGlobal(titleRect().bottomLeft().toPoint()));
    }
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        const double scale = currentUIScale();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF title = titleRect();
        if (NavigationBarModel::showsFocusDot(state_)) {
            p.setPen(Qt::NoPen);
            p.setBrush(toQColor(tokens.accent()));
            p.drawEllipse(QRectF(6, height() / 2.0 - 3, 6, 6));
        }
        p.setFont(titleFont());
        p.setPen(toQColor(tokens.text()));
        p.drawText(title, Qt::AlignVCenter | Qt::AlignLeft, titleText() + QStringLiteral("  ▾"));
        if (NavigationBarModel::showsUnderline(state_)) {
            p.fillRect(QRectF(title.left(), title.bottom() - 3, title.width(), 2), toQColor(tokens.accent()));
        }
        const QRectF favorites = favoritesRect();
        const bool on = state_.favoritesOnly();
        p.fillPath(capsulePath(favorites), toQColor(on ? tokens.accentSoft() : tokens.surface2()));
        p.setFont(appQFont(false, FontWeight::medium, 11.5 * scale));
        p.setPen(toQColor(on ? tokens.accentSoftText() : tokens.muted()));
        p.drawText(favorites, Qt::AlignCenter, QStringLiteral("★ ") + toQString(NavigationBarModel::favoritesTitle));
    }

private:
    QFont titleFont() const { return appQFont(false, FontWeight::semibold, 13 * currentUIScale()); }
    QString titleText() const { return toQString(NavigationBarModel::scopeTitle(state_)); }
    QRectF titleRect() const {
        const double w = QFontMetricsF(titleFont()).horizontalAdvance(titleText() + QStringLiteral("  ▾")) + 4;
        return {18, 0, w, double(height())};
    }
    QRectF favoritesRect() const {
        const double scale = currentUIScale();
        const double w = QFontMetricsF(appQFont(false, FontWeight::medium, 11.5 * scale))
                             .horizontalAdvance(QStringLiteral("★ Favorites")) + 20 * scale;
        const double h = 22 * scale;
        return {width() - 12 - w, height() / 2.0 - h / 2, w, h};
    }
    AppState& state_;
};


// The drop hint while folders are dragged over the panel: a dashed card in the middle.
class FolderDropOverlay : public QWidget {
public:
    explicit FolderDropOverlay(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        const double scale = currentUIScale();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QFont titleFont = appQFont(false, FontWeight::semibold, 15 * scale);
        const QFont subFont = appQFont(false, FontWeight::regular, 11.5 * scale);
        const QString title = toQString(RootOverlays::dropTitle);
        const QString sub = toQString(RootOverlays::dropSubtitle);
        const double textWidth = std::max(QFontMetricsF(titleFont).horizontalAdvance(title),
                                          QFontMetricsF(subFont).horizontalAdvance(sub));
        const double symbol = 28, th = QFontMetricsF(titleFont).height(), sh = QFontMetricsF(subFont).height();
        const QSizeF card(textWidth + 56, symbol + th + sh + 16 + 44);
        const QRectF r(width() / 2.0 - card.width() / 2, height() / 2.0 - card.height() / 2, card.width(), card.height());
        const QPainterPath path = roundedRectPath(r, 16);
        for (int i = 3; i > 0; --i)
            p.fillPath(roundedRectPath(r.translated(0, 8).adjusted(-i * 6, -i * 6, i * 6, i * 6), 16 + i * 6),
                       toQColor(Color::black((tokens.isDark ? 0.45 : 0.18) / 6)));
        p.fillPath(path, toQColor(tokens.surface().withOpacity(0.97)));
        QPen dash(toQColor(tokens.accent()), 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        dash.setDashPattern({3, 2});  // 6 drawn, 4 left out, in units of the line width
        p.setPen(dash);
        p.drawPath(path);
        double y = r.top() + 22;
        p.setPen(toQColor(tokens.accentSoftText()));
        p.setFont(appQFont(false, FontWeight::medium, symbol));
        p.drawText(QRectF(r.left(), y, r.width(), symbol), Qt::AlignCenter, QStringLiteral("+"));
        y += symbol + 8;
        p.setFont(titleFont);
        p.drawText(QRectF(r.left(), y, r.width(), th), Qt::AlignCenter, title);
        y += th + 8;
        p.setFont(subFont);
        p.setPen(toQColor(tokens.muted()));
        p.drawText(QRectF(r.left(), y, r.width(), sh), Qt::AlignCenter, sub);
    }
};

// The notice shown in place of rows (no favourites, no locations, first run, access card).
class EmptyStateView : public QWidget {
public:
    explicit EmptyStateView(QWidget* parent) : QWidget(parent) {}
    void setTexts(QString title, QString body, QString button = {}) {
        title_ = std::move(title);
        body_ = std::move(body);
        button_ = std::move(button);
        update();
    }
    const QString& title() const { return title_; }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        const double scale = currentUIScale();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(rect()).adjusted(24, 0, -24, 0);
        const QFont titleFont = appQFont(false, FontWeight::medium, 12.5 * scale);
        const QFont bodyFont = appQFont(false, FontWeight::regular, 11 * scale);
        const QRectF bodyBox = QFontMetricsF(bodyFont).boundingRect(area, Qt::TextWordWrap | Qt::AlignHCenter, body_);
        const double titleH = QFontMetricsF(titleFont).height();
        const double buttonH = button_.isEmpty() ? 0 : 30 * scale + 8;
        double y = area.center().y() - (titleH + 8 + bodyBox.height() + buttonH) / 2;
        p.setFont(titleFont);
        p.setPen(toQColor(tokens.text()));
        p.drawText(QRectF(area.left(), y, area.width(), titleH), Qt::AlignHCenter, title_);
        y += titleH + 8;
        p.setFont(bodyFont);
        p.setPen(toQColor(tokens.muted()));
        p.drawText(QRectF(area.left(), y, area.width(), bodyBox.height()), Qt::TextWordWrap | Qt::AlignHCenter, body_);
        y += bodyBox.height() + 8;
        if (!button_.isEmpty()) {
            const QFont buttonFont = appQFont(false, FontWeight::semibold, 12 * scale);
            const double w = QFontMetricsF(buttonFont).horizontalAdvance(button_) + 28 * scale;
            const QRectF button(area.center().x() - w / 2, y, w, 30 * scale);
            p.fillPath(capsulePath(button), toQColor(tokens.accent()));
            p.setFont(buttonFont);
            p.setPen(toQColor(tokens.accentText()));
            p.drawText(button, Qt::AlignCenter, button_);
        }
    }

private:
    QString title_, body_, button_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

LauncherListView::LauncherListView(AppState& state, LauncherListModel& model, LauncherRowDelegate& delegate,
                                   QWidget* parent)
    : QListView(parent), state_(state), model_(model), delegate_(delegate) {
    setModel(&model);
    setItemDelegate(&delegate);
    setUniformItemSizes(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setViewportMargins(10, 0, 10, 0);
}

void LauncherListView::revealID(const std::string& id) {
    const int row = model_.rowOfID(id);
    if (row < 0) return;
    // The rows may have been replaced in this same turn: lay them out before measuring.
    executeDelayedItemsLayout();
    scrollTo(model_.index(row), QAbstractItemView::EnsureVisible);
}

void LauncherListView::press(QMouseEvent* event, int clickCount) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const ListItem* item = model_.item(index);
    if (!item) return;
    const QRect rect = visualRect(index);
    const QPointF local = event->position() - QPointF(rect.topLeft());
    const QRectF row(0, 0, rect.width(), rect.height() - LauncherRowDelegate::rowGap());
    const ProjectFolder* project = item->project();
    if (event->button() == Qt::RightButton) {
        if (!project) return;
        const QPointF inWindow = window()->mapFromGlobal(event->globalPosition());
        RowClicks::showProjectMenu(state_, *project, {inWindow.x(), inWindow.y()});
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    if (project) {
        std::vector<RectF> controls;
        for (const QRectF& r : delegate_.controlRects(*item, row)) controls.push_back({r.x(), r.y(), r.width(), r.height()});
        const RectF rowF{row.x(), row.y(), row.width(), row.height()};
        const PointF point{local.x(), local.y()};
        if (!RowClicks::catchesLeftPress(rowF, controls, point)) {
            // The row's controls: its folder chip and actions button.
            if (delegate_.chipRect(row).contains(local)) RowClicks::chooseIcon(state_, *project);
            else if (delegate_.actionsRect(row).contains(local)) {
                const QRectF button = delegate_.actionsRect(row).translated(rect.topLeft());
                const QPoint topLeft = viewport()->mapTo(window(), button.topLeft().toPoint());
                RowClicks::showActionsMenu(state_, *project,
                                           {double(topLeft.x()), double(topLeft.y()), button.width(), button.height()},
                                           currentUIScale());
            }
            return;
        }
        RowClicks::perform(state_, *project, RowClicks::leftPress(rowF, controls, point, clickCount));
        return;
    }
    if (clickCount != 1) return;
    if (item->isHeader()) return;
    state_.setSelectionID(item->id());
    state_.setFocusedPanel(FocusPanel::projects);
    if (const auto* create = std::get_if<ListItem::Create>(&item->value)) {
        if (!create->name.empty())
            if (const auto request = state_.quickCreateRequest(create->name)) state_.createProject(*request);
    } else if (const auto* pathCreate = std::get_if<ListItem::PathCreate>(&item->value)) {
        state_.beginNewProject(pathCreate->choice.name);
    } else if (const auto* add = std::get_if<ListItem::AddFolder>(&item->value)) {
        state_.classifyFolder(add->path, std::nullopt);
    } else if (const auto* pathFolder = std::get_if<ListItem::PathFolder>(&item->value)) {
        state_.enterPathFolder(pathFolder->folder, pathFolder->completion);
    }
}

void LauncherListView::mousePressEvent(QMouseEvent* event) {
    press(event, 1);
    event->accept();
}

void LauncherListView::mouseDoubleClickEvent(QMouseEvent* event) {
    press(event, 2);
    event->accept();
}

void LauncherListView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void LauncherListView::mouseMoveEvent(QMouseEvent* event) {
    viewport()->update();
    event->accept();
}

// ---------------------------------------------------------------------------------------------

LauncherRootView::LauncherRootView(AppState& state, StateBridge& bridge, QWidget* parent)
    : QWidget(parent), state_(state), bridge_(bridge) {
    const double scale = currentUIScale();
    setAcceptDrops(true);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(16, 12, 16, 12);
    headerLayout->setSpacing(10);
    headerLayout->addWidget(new TopRow(state, header));
    auto* searchRow = new SearchRow(header);
    auto* searchLayout = new QHBoxLayout(searchRow);
    searchLayout->setContentsMargins(static_cast<int>(13 + 12 * scale + 8), 10, 13, 10);
    search_ = new SearchField(searchRow);
    search_->setPlaceholderText(QStringLiteral("Search your work, or name a new project…"));
    search_->setFont(appQFont(false, FontWeight::regular, 13.5 * scale));
    search_->setText(toQString(state.query()));
    searchLayout->addWidget(search_);
    headerLayout->addWidget(searchRow);
    stack->addWidget(header);

    auto* pane = new QWidget(this);
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(10, 0, 10, 0);
    paneLayout->setSpacing(0);
    navigation_ = new NavigationBar(state, pane);
    paneLayout->addWidget(navigation_);
    model_ = new LauncherListModel(state, bridge, this);
    delegate_ = new LauncherRowDelegate(state, this);
    list_ = new LauncherListView(state, *model_, *delegate_, pane);
    emptyState_ = new EmptyStateView(pane);
    paneLayout->addWidget(list_);
    paneLayout->addWidget(emptyState_);
    stack->addWidget(pane, 1);

    footer_ = new FooterBar(state, this);
    stack->addWidget(footer_);

    toast_ = new FeedbackToast(this);
    toast_->hide();
    menus_ = new ContextMenuHost(state, bridge, this);
    // Later layers (command palette, icon picker, focused open ladder, drop hint) go here,
    // above the context menu and below the sheet host, which shows the overlay's sheet.
    overlays_ = new LauncherOverlayHost(state, bridge, this);
    glass_ = new LauncherGlassBackground(this);
    dropHint_ = new FolderDropOverlay(this);
    sheets_ = new SheetHost(this);

    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (search_->isComposing()) return;
        state_.setQuery(text.toStdString());
    });
    connect(&bridge, &StateBridge::changed, this, &LauncherRootView::stateChanged);
    syncEmptyState();
    syncToast();
    syncSheet();
}

void LauncherRootView::stateChanged(const StateFieldSet& fields) {
    if (fields.contains(StateField::query) && search_->text().toStdString() != state_.query() && !search_->isComposing())
        search_->setText(toQString(state_.query()));
    if (fields.contains(StateField::focusSearchEndToken)) search_->focusWithCaretAtEnd();
    if (fields.contains(StateField::selectionID)) {
        if (state_.scrollSelectionIntoView()) {
            state_.setScrollSelectionIntoView(false);
            if (state_.selectionID()) list_->revealID(*state_.selectionID());
        }
        list_->viewport()->update();
    }
    if (fields.contains(StateField::focusedPanel)) list_->viewport()->update();
    if (fields.contains(StateField::feedback)) syncToast();
    if (fields.contains(StateField::overlay)) syncSheet();
    if (fields.contains(StateField::cachedItems) || fields.contains(StateField::scope) ||
        fields.contains(StateField::favoritesOnly) || fields.contains(StateField::config))
        syncEmptyState();
    footer_->update();
    navigation_->update();
}

void LauncherRootView::syncToast() {
    auto* toast = static_cast<FeedbackToast*>(toast_);
    if (const auto& feedback = state_.feedback()) {
        toast->show(*feedback);
        placeOverlays();
        toast->raise();
        menus_->raise();
        sheets_->raise();
    } else {
        toast->hide();
    }
}

void LauncherRootView::syncSheet() {
    const auto overlay = RootOverlays::sheetOverlay(state_.overlay());
    const std::string id = overlay ? overlay->id() : std::string();
    if (id == shownSheetID_) return;
    // A location being added from the New Project sheet goes with the sheet it lies on.
    if (!nestedSheetID_.empty()) sheets_->dismiss(nestedSheetID_);
    nestedSheetID_.clear();
    if (!shownSheetID_.empty()) sheets_->dismiss(shownSheetID_);
    shownSheetID_.clear();
    if (!overlay) return;
    if (auto confirmation = RootOverlays::confirmation(state_, *overlay)) {
        sheets_->present(id, new ConfirmSheet(state_, std::move(*confirmation)));
        shownSheetID_ = id;
    } else if (const auto* create = overlay->as<Overlay::NewProject>()) {
        auto* sheet = new NewProjectSheet(state_, *create, &bridge_);
        sheet->setPresentAddLocation([this, sheet] { presentAddLocation(sheet); });
        sheets_->present(id, sheet);
        shownSheetID_ = id;
    } else if (auto setup = EditRootSheet::setupForOverlay(*overlay)) {
        sheets_->present(id, new EditRootSheetView(state_, std::move(*setup)));
        shownSheetID_ = id;
    } else if (QWidget* sheet = overlays_->makeSheet(*overlay)) {
        sheets_->present(id, sheet);
        shownSheetID_ = id;
    }
}

void LauncherRootView::presentAddLocation(NewProjectSheet* newProject) {
    // The launcher's overlay stays on the New Project sheet: the Edit Location sheet for a new
    // location lies over it, and going tells the sheet below to pick up what was added.
    const std::string id = Overlay{Overlay::EditRoot{}}.id();
    QPointer<NewProjectSheet> below(newProject);
    EditRootSheet::Setup setup;
    setup.onDismiss = [this, id, below] {
        if (nestedSheetID_ == id) nestedSheetID_.clear();
        sheets_->dismiss(id);
        if (below) below->addingLocationEnded();
    };
    sheets_->present(id, new EditRootSheetView(state_, std::move(setup)));
    nestedSheetID_ = id;
}

void LauncherRootView::syncEmptyState() {
    const ListContent content = ListContent::choose(state_);
    auto* empty = static_cast<EmptyStateView*>(emptyState_);
    const bool list = content.kind == ListContentKind::list;
    switch (content.kind) {
    case ListContentKind::grantAccess:
        empty->setTexts(toQString(ListNotices::grantAccessTitle(*content.location)),
                        toQString(ListNotices::grantAccessBody), toQString(ListNotices::grantAccessButton));
        break;
    case ListContentKind::noFavorites:
        empty->setTexts(toQString(ListNotices::noFavoritesTitle), toQString(ListNotices::noFavoritesBody));
        break;
    case ListContentKind::addLocationPrompt:
        empty->setTexts(toQString(ListNotices::noLocationsTitle), toQString(ListNotices::noLocationsBody),
                        QStringLiteral("Add Location…"));
        break;
    case ListContentKind::firstRunHint:
        empty->setTexts(toQString(ListNotices::firstRunTitle), toQString(ListNotices::firstRunBody));
        break;
    case ListContentKind::list: break;
    }
    list_->setVisible(list);
    emptyState_->setVisible(!list);
}

void LauncherRootView::placeOverlays() {
    const double scale = currentUIScale();
    toast_->adjustSize();
    toast_->move((width() - toast_->width()) / 2, height() - static_cast<int>(54 * scale) - toast_->height());
}

void LauncherRootView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeOverlays();
}

void LauncherRootView::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    glass_->paint(p, rect(), tokens);
    // The list pane's card: surface at 0.92, corners of 13, 10 in from the sides.
    const QWidget* pane = list_->parentWidget();
    const QRectF card = QRectF(pane->geometry()).adjusted(10, 0, -10, 0);
    fillRoundedRect(p, card, 13, toQColor(tokens.surface().withOpacity(0.92)));
}

void LauncherRootView::setDropTargeted(bool targeted) {
    dropTargeted_ = targeted;
    dropHint_->setGeometry(rect());
    dropHint_->setVisible(targeted);
    if (targeted) dropHint_->raise();
}

void LauncherRootView::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    setDropTargeted(true);
    event->acceptProposedAction();
}

void LauncherRootView::dragLeaveEvent(QDragLeaveEvent*) {
    setDropTargeted(false);
}

void LauncherRootView::dropEvent(QDropEvent* event) {
    setDropTargeted(false);
    const QByteArray uriList = event->mimeData()->data(QStringLiteral("text/uri-list"));
    if (RootOverlays::handleFolderDrop(state_, std::string_view(uriList.constData(), uriList.size())))
        event->acceptProposedAction();
}

}  // namespace stackyard
