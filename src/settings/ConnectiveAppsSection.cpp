#include "settings/ConnectiveAppsSection.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/DisplayText.hpp"
#include "core/UIScale.hpp"
#include "openers/ChosenApplicationOpener.hpp"
#include "settings/KeyCaptureView.hpp"
#include "settings/SettingsControls.hpp"
#include "state/AppState.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/FieldFrame.hpp"
#include "theme/KeyChip.hpp"
#include "theme/MenuText.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SectionLabel.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "viewsupport/QuestionWindow.hpp"

namespace stackyard {

namespace {
// The key and launch columns at UI scale 1; they grow with the texts in them. The application
// column takes the rest of the row.
constexpr double openKeyWidth = 110, launchWidth = 90;
// The room kept between a cell's content and the next column.
constexpr int cellGap = 8;

int columnWidth(double width) { return static_cast<int>(std::ceil(width * currentUIScale())); }

// A cell of a column: `width` × UI scale, widened for a content that needs more (a long key
// combination's chip), so that it never runs under the next column.
QWidget* fixedWidth(QWidget* widget, double width) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch();
    cell->setFixedWidth(std::max(columnWidth(width), widget->sizeHint().width() + cellGap));
    return cell;
}

// Column captions, as wide as the cells below.
QHBoxLayout* columnCaptions() {
    auto* captions = new QHBoxLayout;
    captions->setContentsMargins(10, 0, 10, 0);
    captions->setSpacing(0);
    captions->addWidget(new SectionLabel(QStringLiteral("Application")), 1, Qt::AlignLeft | Qt::AlignVCenter);
    captions->addSpacing(cellGap);
    captions->addWidget(fixedWidth(new SectionLabel(QStringLiteral("Open key")), openKeyWidth));
    captions->addWidget(fixedWidth(new SectionLabel(QStringLiteral("Launch")), launchWidth));
    // Over the rows' "…" buttons.
    captions->addSpacing(24);
    return captions;
}

// A row's open key drawn as a chip, on a button that starts recording a new one.
QAbstractButton* keyChipButton(const QString& keyText, const Tokens& tokens, std::function<void()> begin) {
    auto* chip = new KeyChip(keyText, false, false);
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The chip covers what it lies on: room around it shows the focus ring.
    constexpr int ringRoom = 3;
    auto* holder = new SettingsButton(QString(),
                                      {.foreground = tokens.text(),
                                       .radius = 7,
                                       .insetX = 0,
                                       .insetY = 0,
                                       .fixedSize = chip->sizeHint() + QSize(2 * ringRoom, 2 * ringRoom)},
                                      std::move(begin));
    auto* chipLayout = new QHBoxLayout(holder);
    chipLayout->setContentsMargins(ringRoom, ringRoom, ringRoom, ringRoom);
    chipLayout->addWidget(chip);
    return holder;
}

// "＋ key": the full-width plus drawn as the symbol, which the mono face lacks.
QAbstractButton* addKeyButton(const Tokens& tokens, std::function<void()> begin) {
    return new SettingsButton(QStringLiteral("key"),
                              {.symbol = "plus",
                               .symbolSize = 8,
                               .symbolWeight = FontWeight::bold,
                               .mono = true,
                               .weight = FontWeight::medium,
                               .size = 10,
                               .foreground = tokens.faint(),
                               .border = tokens.border(),
                               .dashed = true,
                               .radius = 5,
                               .insetX = 6,
                               .insetY = 2.5,
                               .spacing = 4},
                              std::move(begin));
}
}  // namespace

ConnectiveAppsSection::ConnectiveAppsSection(SettingsContext& context, QWidget* parent)
    : SettingsSection(parent), context_(context), settings_(context.state) {
    setObjectName(QStringLiteral("applicationsSection"));
    rebuild();
}

void ConnectiveAppsSection::stateChanged() {
    settings_.refreshAvailableKnownApps();
    rebuild();
}

QAbstractButton* ConnectiveAppsSection::openKeyButton(const std::string& appID) const {
    const auto found = openKeyButtons_.find(appID);
    return found == openKeyButtons_.end() ? nullptr : found->second;
}

QMenu* ConnectiveAppsSection::rowMenu(const std::string& appID) const {
    const auto found = rowMenus_.find(appID);
    return found == rowMenus_.end() ? nullptr : found->second;
}

void ConnectiveAppsSection::editLaunchTemplate(const std::string& appID) {
    const auto app = context_.state.appEntry(appID);
    if (!app) return;
    // Window-modal without an event loop of its own: the tab may be drawn anew while it is
    // open, and the dialog belongs to the window, not to the tab.
    auto* alert = new QuestionWindow({.title = ApplicationSettings::launchTemplateTitle(*app),
                                      .message = ApplicationSettings::launchTemplateMessage,
                                      .confirmTitle = "Save",
                                      .confirmIsDefault = true},
                                     window());
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setObjectName(QStringLiteral("launchTemplateDialog"));
    auto* frame = new FieldFrame(true, 12);
    QLineEdit* field = frame->field();
    field->setObjectName(QStringLiteral("launchTemplateField"));
    field->setText(qText(app->launch.templateText));
    alert->setAccessory(frame);
    AppState* state = &context_.state;
    connect(alert, &QDialog::accepted, alert, [state, appID, field] {
        ApplicationSettings::saveLaunchTemplate(*state, appID, field->text().toStdString());
    });
    alert->open();
}

void ConnectiveAppsSection::build(QVBoxLayout* column) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    openKeyButtons_.clear();
    rowMenus_.clear();
    capture_ = nullptr;
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(10);
    buildHeader(column, tokens);
    column->addLayout(columnCaptions());
    auto* rows = new QVBoxLayout;
    rows->setSpacing(3);
    for (const ApplicationRow& app : settings_.rows()) rows->addWidget(applicationRow(app, tokens));
    column->addLayout(rows);
    column->addStretch();
}

// The title and what the tab is for, with the add menu.
void ConnectiveAppsSection::buildHeader(QVBoxLayout* column, const Tokens& tokens) {
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(
        settingsText(QStringLiteral("Connective applications"), false, FontWeight::semibold, 15, tokens.text()));
    titles->addWidget(
        settingsText(QStringLiteral("Which apps can open a folder, and with what key. Apps not assigned to a key stay "
                                    "reachable via Open with."),
                     false, FontWeight::regular, 10.5, tokens.muted(), true));
    header->addLayout(titles, 1);
    header->addSpacing(12);
    addMenu_ = makeAddMenu();
    auto* add = new SettingsButton(QStringLiteral("Add application"), addPillLook(tokens));
    add->setObjectName(QStringLiteral("addApplication"));
    QMenu* menu = addMenu_;
    connect(add, &QAbstractButton::clicked, this, [add, menu] { popUpMenuUnder(*menu, *add, 2); });
    header->addWidget(add, 0, Qt::AlignVCenter);
    column->addLayout(header);
}

// The known openers not configured yet, then any desktop application.
QMenu* ConnectiveAppsSection::makeAddMenu() {
    auto* menu = new QMenu(content());
    for (const auto& app : settings_.availableKnownApps())
        menu->addAction(menuText(app.shownTitle()), this, [this, app] { settings_.addKnownApp(app); });
    if (!settings_.availableKnownApps().empty()) menu->addSeparator();
    menu->addAction(menuText("Choose an application\u2026"), this, [this] {
        AppState* state = &context_.state;
        settings_.chooseApplication(
            [state](const std::string& location) {
                return describeChosenApplication(state->services().workspace, location);
            },
            window());
    });
    return menu;
}

QWidget* ConnectiveAppsSection::applicationRow(const ApplicationRow& app, const Tokens& tokens) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(0);
    const auto entry = context_.state.appEntry(app.id);

    auto* appCell = new QHBoxLayout;
    appCell->setSpacing(8);
    if (entry) appCell->addWidget(new AppBadge(*entry, 24));
    auto* title = settingsText(qText(displayText(app.title)), false, FontWeight::medium, 12.5, tokens.text());
    appCell->addWidget(title, 1);
    auto* appWidget = boxed(appCell);
    row->addWidget(appWidget, 1);
    row->addSpacing(cellGap);

    addKeyAndLaunchCells(row, app, tokens);
    row->addWidget(moreButton(app, tokens));
    return framedBox(row, tokens.surface().withOpacity(0.6), tokens.border(), 9, "applicationRow");
}

void ConnectiveAppsSection::addKeyAndLaunchCells(QHBoxLayout* row, const ApplicationRow& app, const Tokens& tokens) {
    if (settings_.capturingFor() == app.id) {
        capture_ = new KeyCaptureView(
            [this](std::optional<KeyCombo> combo) {
                settings_.storeCapturedOpenKey(combo);
                rebuild();
            },
            [this] {
                settings_.clearOpenKey();
                rebuild();
            },
            this);
        // The capture is wider than its cell: it takes the launch cell too while it records.
        row->addWidget(capture_);
        row->addSpacing(std::max(0, columnWidth(openKeyWidth + launchWidth) - capture_->sizeHint().width()));
        return;
    }
    row->addWidget(fixedWidth(openKeyButtonFor(app, tokens), openKeyWidth));
    row->addWidget(
        fixedWidth(settingsText(qText(app.launchText), true, FontWeight::regular, 10, tokens.muted()), launchWidth));
}

// The row's open key as a chip, or "＋ key" without one: a click records a new key.
QAbstractButton* ConnectiveAppsSection::openKeyButtonFor(const ApplicationRow& app, const Tokens& tokens) {
    const std::string id = app.id;
    const auto begin = [this, id] {
        settings_.beginOpenKeyCapture(id);
        rebuild();
    };
    QAbstractButton* button =
        app.openKey ? keyChipButton(qText(app.openKeyText), tokens, begin) : addKeyButton(tokens, begin);
    button->setAccessibleName(qText(app.openKeyText));
    button->setToolTip(plainToolTip(qText(app.openKeyHelp)));
    // Named by its application, so that the focus comes back to it after a capture.
    button->setObjectName(QString::fromStdString("openKey-" + app.id));
    openKeyButtons_[app.id] = button;
    return button;
}

// "…": the row's menu, kept by the application's id.
QAbstractButton* ConnectiveAppsSection::moreButton(const ApplicationRow& app, const Tokens& tokens) {
    auto* rowMenu = new QMenu(content());
    if (app.editsLaunchTemplate)
        rowMenu->addAction(menuText("Edit launch template\u2026"), this,
                           [this, id = app.id] { editLaunchTemplate(id); });
    rowMenu->addAction(menuText("Remove"), this, [this, id = app.id] { settings_.removeApplication(id); });
    rowMenus_[app.id] = rowMenu;
    auto* more = new SettingsButton(QString(), {.symbol = "ellipsis",
                                                .symbolSize = 10,
                                                .symbolWeight = FontWeight::semibold,
                                                .foreground = tokens.muted(),
                                                .insetX = 0,
                                                .insetY = 0,
                                                .fixedSize = QSize(24, 20)});
    more->setAccessibleName(QStringLiteral("More"));
    more->setObjectName(QString::fromStdString("applicationMore-" + app.id));
    connect(more, &QAbstractButton::clicked, this, [more, rowMenu] { popUpMenuUnder(*rowMenu, *more); });
    return more;
}

}  // namespace stackyard
