#include "sheets/EditRootSheetView.hpp"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/UIScale.hpp"
#include "sheets/CheckChip.hpp"
#include "sheets/IconPickerView.hpp"
#include "sheets/QuietCapsuleButton.hpp"
#include "sheets/SheetText.hpp"
#include "theme/DesignedSheetKeyMonitor.hpp"
#include "theme/DesignedToken.hpp"
#include "theme/IconChip.hpp"
#include "theme/PrimaryCapsuleButton.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SectionLabel.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

using Kind = EditLocationField::Kind;

constexpr int sheetWidth = 460;
constexpr int sheetPadding = 20;

Color faded(Color color, double opacity) {
    color.opacity = opacity;
    return color;
}

QString q(const std::string& text) { return QString::fromStdString(text); }

// A widget that runs a step on a click: the template token and the card's rows.
class Clickable : public QObject {
public:
    Clickable(QWidget* widget, std::function<void()> onClick) : QObject(widget), onClick_(std::move(onClick)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        onClick_();
        return true;
    }

private:
    std::function<void()> onClick_;
};

QWidget* boxed(QLayout* layout) {
    auto* widget = new QWidget;
    widget->setLayout(layout);
    layout->setContentsMargins(0, 0, 0, 0);
    return widget;
}

}  // namespace

EditRootSheetView::EditRootSheetView(AppState& state, EditRootSheet::Setup setup, QWidget* parent)
    : QWidget(parent), sheet_(std::make_unique<EditRootSheet>(state, std::move(setup))) {
    setObjectName("editRootSheet");
    setAcceptDrops(true);
    setFixedWidth(sheetWidth);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    sheet_->setOnChange([this] { refresh(); });
    sheet_->loadDraft();
    keyMonitor_ = new DesignedSheetKeyMonitor(this, [this](SheetKey key, bool isRepeat, bool isKeyUp) {
        const bool consumed = sheet_->handleSheetKey(key, isRepeat, isKeyUp);
        if (!isKeyUp) QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
        return consumed;
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    qApp->installEventFilter(this);
    build();
}

EditRootSheetView::~EditRootSheetView() { qApp->removeEventFilter(this); }

void EditRootSheetView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sheet_->setHostWindow(window());
    refresh();  // the theme of the window it now lies in
}

void EditRootSheetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(ThemeEnvironment::tokensFor(this).base()));
}

QWidget* EditRootSheetView::widgetFor(Kind kind) const {
    const auto found = fields_.find(kind);
    return found == fields_.end() ? nullptr : found->second.data();
}

void EditRootSheetView::refresh() {
    if (building_) return;
    build();
    applyFocus();
}

void EditRootSheetView::applyFocus() {
    const auto& focus = sheet_->focus();
    if (!focus) return;
    if (QWidget* widget = widgetFor(focus->kind); widget && isVisible()) {
        building_ = true;
        widget->setFocus(Qt::OtherFocusReason);
        building_ = false;
    }
}

void EditRootSheetView::focusChanged(QWidget* now) {
    if (building_ || !now || !isAncestorOf(now)) return;
    for (const auto& [kind, widget] : fields_) {
        if (widget != now) continue;
        if (sheet_->focus() != EditLocationField::of(kind)) {
            const bool hadCard = sheet_->openCard().has_value();
            sheet_->setFocus(EditLocationField::of(kind));
            if (hadCard != sheet_->openCard().has_value()) refresh();
        }
        return;
    }
}

bool EditRootSheetView::eventFilter(QObject* watched, QEvent* event) {
    // Any key the sheet does not route itself cancels an armed folder key.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool routed = key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Space ||
                            key == Qt::Key_Return || key == Qt::Key_Enter;
        if (!routed && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) sheet_->otherKeyPressed();
    }
    return false;
}

bool EditRootSheetView::dropUriList(const QByteArray& uriList) {
    std::vector<std::string> urls;
    for (const QByteArray& line : uriList.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith('#')) urls.push_back(trimmed.toStdString());
    }
    sheet_->setDropTargeted(false);
    const bool taken = sheet_->handleFolderDrop(urls);
    refresh();
    return taken;
}

void EditRootSheetView::dragEnterEvent(QDragEnterEvent* event) {
    if (!sheet_->needsFolder()) return;
    event->acceptProposedAction();
    sheet_->setDropTargeted(true);
    update();
}

void EditRootSheetView::dragLeaveEvent(QDragLeaveEvent*) {
    sheet_->setDropTargeted(false);
    update();
}

void EditRootSheetView::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    QByteArray list = data->data("text/uri-list");
    if (list.isEmpty() && data->hasText()) list = data->text().toUtf8();
    dropUriList(list);
    event->acceptProposedAction();
}

void EditRootSheetView::build() {
    building_ = true;
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    fields_.clear();
    EditRootSheet& sheet = *sheet_;

    content_ = new QWidget(this);
    auto* stack = new QVBoxLayout(content_);
    stack->setContentsMargins(sheetPadding, sheetPadding, sheetPadding, sheetPadding);
    stack->setSpacing(16);

    // Header.
    {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        if (sheet.isNew()) {
            auto* plus = textLabel("+", false, FontWeight::bold, 13, tokens.accentSoftText());
            plus->setAlignment(Qt::AlignCenter);
            plus->setFixedSize(22, 22);
            plus->setStyleSheet(QString("background:%1;border-radius:11px;").arg(toQColor(tokens.accentSoft()).name(QColor::HexArgb)));
            row->addWidget(plus);
        }
        row->addWidget(textLabel(q(sheet.title()), false, FontWeight::semibold, 15, tokens.text()));
        row->addStretch();
        stack->addLayout(row);
    }

    // Name.
    auto* nameSection = new QVBoxLayout;
    nameSection->setSpacing(5);
    {
        nameSection->addWidget(new SectionLabel("Name"));
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* iconButton = new QWidget;
        iconButton->setObjectName("iconButton");
        iconButton->setAccessibleName(q(sheet.iconButtonAccessibilityLabel()));
        auto* iconRow = new QHBoxLayout(iconButton);
        iconRow->setContentsMargins(5, 0, 8, 0);
        iconRow->setSpacing(5);
        iconRow->addWidget(new IconChip({.symbol = "folder", .iconID = sheet.draft().icon,
                                         .color = tokens.colorForColorID(sheet.draft().colorID), .size = 24}));
        iconRow->addWidget(textLabel(QString::fromUtf8("\u25BE"), false, FontWeight::bold, 9, tokens.muted()));
        iconButton->setStyleSheet(QString("#iconButton{background:%1;border:1px solid %2;border-radius:9px;}")
                                      .arg(toQColor(faded(tokens.surface(), tokens.isDark ? 0.55 : 0.75)).name(QColor::HexArgb),
                                           toQColor(tokens.border()).name(QColor::HexArgb)));
        iconButton->setAttribute(Qt::WA_StyledBackground);
        new Clickable(iconButton, [this] {
            sheet_->setPickerShown(true);
            refresh();
        });
        row->addWidget(iconButton);
        auto* name = new QLineEdit(q(sheet.draft().name));
        name->setObjectName("nameField");
        name->setPlaceholderText(q(sheet.namePlaceholder()));
        name->setFont(appQFont(false, FontWeight::regular, 14 * scale, screenDpiY()));
        const bool focused = sheet.focus() == EditLocationField::of(Kind::name);
        name->setStyleSheet(QString("QLineEdit{background:%1;color:%2;border:%3px solid %4;border-radius:9px;padding:8px 11px;}")
                                .arg(toQColor(tokens.searchBG()).name(QColor::HexArgb), toQColor(tokens.text()).name(QColor::HexArgb))
                                .arg(focused ? 1.5 : 1)
                                .arg(toQColor(focused ? tokens.accent() : tokens.border()).name(QColor::HexArgb)));
        connect(name, &QLineEdit::textEdited, this, [this](const QString& text) { sheet_->setName(text.toStdString()); });
        fields_[Kind::name] = name;
        row->addWidget(name, 1);
        auto* rowWidget = boxed(row);
        if (sheet.needsFolder()) {
            auto* effect = new QGraphicsOpacityEffect(rowWidget);
            effect->setOpacity(0.6);
            rowWidget->setGraphicsEffect(effect);
        }
        nameSection->addWidget(rowWidget);
    }

    // Folder: the well while a new location has none, else the chosen folder.
    auto* folderSection = new QVBoxLayout;
    folderSection->setSpacing(5);
    folderSection->addWidget(new SectionLabel("Folder"));
    if (sheet.needsFolder()) {
        auto* well = new QWidget;
        well->setObjectName("folderWell");
        well->setAttribute(Qt::WA_StyledBackground);
        const double fill = sheet.dropTargeted() ? 0.7 : (tokens.isDark ? 0.22 : 0.35);
        well->setStyleSheet(QString("#folderWell{background:%1;border:1.2px dashed %2;border-radius:11px;}")
                                .arg(toQColor(faded(tokens.accentSoft(), fill)).name(QColor::HexArgb),
                                     toQColor(faded(tokens.accent(), sheet.dropTargeted() ? 1.0 : 0.6)).name(QColor::HexArgb)));
        auto* row = new QHBoxLayout(well);
        row->setContentsMargins(9, 9, 8, 9);
        row->setSpacing(11);
        auto* tile = textLabel("+", false, FontWeight::medium, 15, tokens.accentSoftText());
        tile->setAlignment(Qt::AlignCenter);
        tile->setFixedSize(int(34 * scale), int(34 * scale));
        tile->setStyleSheet(QString("background:%1;border:none;border-radius:9px;").arg(toQColor(tokens.accentSoft()).name(QColor::HexArgb)));
        row->addWidget(tile);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(textLabel("Which folder holds the projects?", false, FontWeight::semibold, 12.5, tokens.text()));
        auto* hint = sheet.dropMessage() ? textLabel(q(*sheet.dropMessage()), false, FontWeight::regular, 11, tokens.dangerColor())
                                         : textLabel("Choose one, or drop it here", false, FontWeight::regular, 11, tokens.muted());
        hint->setObjectName("dropMessage");
        texts->addWidget(hint);
        row->addLayout(texts);
        row->addStretch();
        auto* choose = new PrimaryCapsuleButton(QString::fromUtf8("Choose\u2026"), true, {}, [this] {
            sheet_->setFocus(EditLocationField::of(Kind::choose));
            sheet_->openFolderPanel();
            refresh();
        });
        choose->setAccessibleName("Choose folder");
        choose->setFocusPolicy(Qt::StrongFocus);
        fields_[Kind::choose] = choose;
        row->addWidget(choose);
        folderSection->addWidget(well);
    } else {
        auto* rowWidget = new QWidget;
        rowWidget->setObjectName("folderRow");
        rowWidget->setAttribute(Qt::WA_StyledBackground);
        rowWidget->setStyleSheet(QString("#folderRow{background:%1;border:1px solid %2;border-radius:9px;}")
                                     .arg(toQColor(faded(tokens.surface(), tokens.isDark ? 0.55 : 0.75)).name(QColor::HexArgb),
                                          toQColor(tokens.border()).name(QColor::HexArgb)));
        auto* row = new QHBoxLayout(rowWidget);
        row->setContentsMargins(11, 5, 5, 5);
        row->setSpacing(8);
        auto* path = textLabel(q(sheet.draft().rootDir), true, FontWeight::medium, 11.5, tokens.text());
        path->setObjectName("folderPath");
        path->setToolTip(path->text());
        path->setAccessibleName("Folder");
        row->addWidget(path, 1);
        auto* change = new QuietCapsuleButton(QString::fromUtf8("Change\u2026"), {}, [this] {
            sheet_->setFocus(EditLocationField::of(Kind::change));
            sheet_->openFolderPanel();
            refresh();
        });
        change->setAccessibleName("Change folder");
        change->setFocusPolicy(Qt::StrongFocus);
        fields_[Kind::change] = change;
        row->addWidget(change);
        folderSection->addWidget(rowWidget);
    }
    if (sheet.isNew()) {
        stack->addLayout(folderSection);
        stack->addLayout(nameSection);
    } else {
        stack->addLayout(nameSection);
        stack->addLayout(folderSection);
    }

    // New projects.
    {
        auto* section = new QVBoxLayout;
        section->setSpacing(5);
        section->addWidget(new SectionLabel("New projects"));
        auto* card = new QWidget;
        card->setObjectName("newProjectsCard");
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(QString("#newProjectsCard{background:%1;border:1px solid %2;border-radius:9px;}")
                                .arg(toQColor(faded(tokens.surface(), tokens.isDark ? 0.55 : 0.75)).name(QColor::HexArgb),
                                     toQColor(tokens.border()).name(QColor::HexArgb)));
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(11, 6, 4, 7);
        column->setSpacing(5);
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        const auto choice = sheet.currentTemplateChoice();
        const bool isTemplate = choice.kind != EditLocationTemplateChoice::Kind::empty;
        auto* token = new DesignedToken({.text = q(sheet.templateTokenText()), .mono = isTemplate,
                                         .open = sheet.openCard() == EditLocationCard::templateCard(),
                                         .focused = sheet.focus() == EditLocationField::of(Kind::templateToken),
                                         .warning = choice.kind == EditLocationTemplateChoice::Kind::missing});
        token->setObjectName("templateToken");
        token->setFocusPolicy(Qt::StrongFocus);
        token->setAccessibleName(q(sheet.templateTokenAccessibilityLabel()));
        new Clickable(token, [this] {
            sheet_->setFocus(EditLocationField::of(Kind::templateToken));
            sheet_->toggleTemplateCard();
            refresh();
        });
        fields_[Kind::templateToken] = token;
        auto* lead = textLabel(isTemplate ? "Start from the" : "Start as an", false, FontWeight::regular, 11.5, tokens.muted());
        auto* trail = isTemplate ? textLabel("template", false, FontWeight::regular, 11.5, tokens.muted()) : nullptr;
        auto* git = new CheckChip("Git repo", "Git repository (includes .gitignore)", [this] { return sheet_->gitRepo(); },
                                  [this](bool on) { sheet_->setGitRepo(on); }, false);
        // The long sentence when it fits beside the chip, else the token and its last word.
        const int offered = sheetWidth - 2 * sheetPadding - 11 - 4 - 2 - int(14 * scale) - 6 - 6 - git->sizeHint().width() - 6;
        const int longWidth = lead->sizeHint().width() + 5 + token->sizeHint().width() + (trail ? 5 + trail->sizeHint().width() : 0);
        if (longWidth <= offered) {
            row->addWidget(lead);
        } else {
            delete lead;
        }
        row->addWidget(token);
        if (trail) row->addWidget(trail);
        row->addStretch();
        row->addWidget(git);
        column->addLayout(row);
        if (const auto status = sheet.templateStatusLine()) {
            auto* line = textLabel(q(status->text), false, FontWeight::regular, 10.5,
                                   status->isWarning ? tokens.dangerColor() : tokens.faint());
            line->setObjectName("templateStatus");
            line->setContentsMargins(int(14 * scale + 6), 0, 8, 0);
            column->addWidget(line);
        }
        section->addWidget(card);
        stack->addLayout(section);
    }

    // Open keys.
    {
        auto* section = new QVBoxLayout;
        section->setSpacing(10);
        section->addWidget(new SectionLabel("Open keys"));
        section->addWidget(textLabel(q(sheet.openKeysSummary()), false, FontWeight::regular, 11.5, tokens.muted()));
        stack->addLayout(section);
    }

    // Footer, or the remove strip while it asks.
    {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        if (sheet.removeConfirm().isConfirming) {
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            auto* title = textLabel(q(sheet.removeStripTitle()), false, FontWeight::semibold, 12.5, tokens.text());
            title->setObjectName("removeStripTitle");
            texts->addWidget(title);
            texts->addWidget(textLabel("Its folder and projects stay on disk.", false, FontWeight::regular, 11, tokens.muted()));
            row->addLayout(texts, 1);
            auto* keep = new QuietCapsuleButton("Keep", {}, [this] {
                sheet_->keepLocation();
                refresh();
            });
            keep->setFocusPolicy(Qt::StrongFocus);
            keep->setAccessibleName("Keep location");
            fields_[Kind::keep] = keep;
            row->addWidget(keep);
            auto* remove = new QuietCapsuleButton("Remove", {}, [this] { sheet_->removeLocation(); });
            remove->setFocusPolicy(Qt::StrongFocus);
            remove->setAccessibleName("Remove location");
            fields_[Kind::confirmRemove] = remove;
            row->addWidget(remove);
        } else {
            if (!sheet.isNew()) {
                auto* link = new QPushButton(QString::fromUtf8("Remove location\u2026"));
                link->setObjectName("removeLocationLink");
                link->setFlat(true);
                link->setCursor(Qt::PointingHandCursor);
                link->setFont(appQFont(false, FontWeight::medium, 12 * scale, screenDpiY()));
                link->setFixedHeight(int(30 * scale));
                link->setStyleSheet(QString("QPushButton{color:%1;border:none;padding:0 3px;background:transparent;}")
                                        .arg(toQColor(tokens.dangerColor()).name()));
                connect(link, &QPushButton::clicked, this, [this] {
                    sheet_->beginRemoveConfirmation();
                    refresh();
                    sheet_->focusKeepWhenShown();
                    applyFocus();
                });
                row->addWidget(link);
            }
            row->addStretch();
            row->addWidget(new QuietCapsuleButton("Cancel", QKeySequence(Qt::Key_Escape), [this] { sheet_->cancelEditLocation(); }));
            row->addWidget(new PrimaryCapsuleButton(q(sheet.saveButtonTitle()), sheet.canSaveLocation(), {}, [this] {
                if (sheet_->canSaveLocation()) sheet_->saveLocation();
            }));
        }
        stack->addLayout(row);
    }

    layout_->addWidget(content_);
    content_->show();
    layout_->activate();
    content_->layout()->activate();
    buildCard();
    adjustSize();
    placePicker();
    building_ = false;
}

}  // namespace stackyard

namespace stackyard {

void EditRootSheetView::buildCard() {
    if (card_) {
        card_->hide();
        card_->deleteLater();
        card_ = nullptr;
    }
    const auto& open = sheet_->openCard();
    if (!open) return;
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    card_ = new QWidget(this);
    card_->setObjectName("anchoredCard");
    card_->setAttribute(Qt::WA_StyledBackground);
    card_->setStyleSheet(QString("#anchoredCard{background:%1;border:1px solid %2;border-radius:10px;}")
                             .arg(toQColor(tokens.surface()).name(QColor::HexArgb), toQColor(tokens.border()).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    column->addWidget(textLabel(q(sheet_->cardHeader(*open)).toUpper(), true, FontWeight::medium, 9.5, tokens.faint()));
    const auto highlight = sheet_->displayedCardHighlight(*open);
    const auto choices = open->kind == EditLocationCard::Kind::templateCard ? sheet_->templateCardChoices()
                                                                             : std::vector<EditLocationTemplateChoice>{};
    for (int index = 0; index < sheet_->cardRowCount(*open); ++index) {
        QString title = QString("row %1").arg(index);
        if (index < int(choices.size())) {
            const auto& choice = choices[std::size_t(index)];
            using C = EditLocationTemplateChoice::Kind;
            title = choice.kind == C::empty        ? "Empty folder"
                    : choice.kind == C::openFolder ? QString::fromUtf8("Open templates folder")
                                                   : q(choice.id);
        } else if (open->kind == EditLocationCard::Kind::addKey && index < int(sheet_->openKeysToAdd().size())) {
            title = q(sheet_->addKeyRowTitle(sheet_->openKeysToAdd()[std::size_t(index)]));
        }
        auto* row = textLabel(title, false, FontWeight::regular, 12, highlight == index ? tokens.accentText() : tokens.text());
        row->setObjectName(QString("row-%1").arg(index));
        row->setContentsMargins(8, 4, 8, 4);
        if (highlight == index) {
            row->setAttribute(Qt::WA_StyledBackground);
            row->setStyleSheet(QString("background:%1;border-radius:6px;").arg(toQColor(tokens.accent()).name(QColor::HexArgb)));
        }
        const EditLocationCard card = *open;
        new Clickable(row, [this, card, index] {
            sheet_->chooseCardRow(card, index);
            QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
        });
        column->addWidget(row);
    }
    // Beside the control that owns it, above it unless the room there is short.
    if (QWidget* owner = widgetFor(open->owner().kind)) {
        const double scale = currentUIScale();
        const double cardWidth = anchoredCardWidth(*open) * scale;
        const QRect anchor(owner->mapTo(this, QPoint(0, 0)), owner->size());
        const auto placement = anchoredCardPlacement({double(width()), double(height())},
                                                     {double(anchor.x()), double(anchor.y()), double(anchor.width()), double(anchor.height())},
                                                     cardWidth, scale);
        card_->setFixedWidth(int(cardWidth));
        const int cardHeight = card_->sizeHint().height();
        card_->setFixedHeight(cardHeight);
        // Above the control when the card fits there, else under it.
        int y = placement.above ? anchor.top() - 4 - cardHeight : anchor.bottom() + 4;
        if (y < 0) y = anchor.bottom() + 4;
        card_->move(int(placement.x), int(y));
    } else {
        card_->adjustSize();
    }
    card_->show();
    card_->raise();
}

}  // namespace stackyard

namespace stackyard {

// The picker lies over the sheet under the icon button while `pickerShown`; it outlives the
// sheet's redraws after each pick, so its search stays.
void EditRootSheetView::placePicker() {
    if (!sheet_->pickerShown()) {
        if (picker_) picker_->deleteLater();
        picker_ = nullptr;
        return;
    }
    if (!picker_) {
        IconPickerModel::Callbacks callbacks{
            .onSelect =
                [this](const std::optional<std::string>& icon, const std::optional<std::string>& color) {
                    sheet_->pickIconColor(icon, color);
                    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
                },
            .onClear =
                [this] {
                    sheet_->clearIconColor();
                    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
                },
            .onDone =
                [this] {
                    sheet_->setPickerShown(false);
                    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
                },
        };
        picker_ = new IconPickerView(q(sheet_->pickerTitle()), sheet_->draft().icon, sheet_->draft().colorID,
                                     IconColorPickerContext::standard, std::move(callbacks), this);
        picker_->adjustSize();
        // Under the icon button, as a popover hangs from it.
        QPoint at(sheetPadding, 56);
        if (auto* button = findChild<QWidget*>("iconButton"); button && button->isVisibleTo(this))
            at = button->mapTo(this, QPoint(0, button->height() + 6));
        picker_->move(std::min(at.x(), width() - picker_->width() - 8), at.y());
        picker_->show();
    }
    picker_->raise();
    setMinimumHeight(picker_->geometry().bottom() + 12);
}

}  // namespace stackyard
