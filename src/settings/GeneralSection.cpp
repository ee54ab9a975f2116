/*
 * Draws the General tab and turns its clicks into calls on the GeneralSettings object that the
 * section owns. build() stacks the panels in one column and reads their selections from that
 * object while drawing, so handlers that alter what is shown change the settings first and call
 * rebuild() after. The summon panel relies on this most: it shows a button, a capture view or
 * neither, depending on the capture flag and on what the desktop allows. The strand is reused by
 * the next drawing, while the button, capture and picker pointers are set anew.
 */
#include "settings/GeneralSection.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/UIScale.hpp"
#include "settings/HotkeyCaptureView.hpp"
#include "settings/SettingsControls.hpp"
#include "settings/ThemeStrandView.hpp"
#include "state/AppState.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// The frame of every panel: surface, rounded 13, outlined.
QWidget* panel(QLayout* content, const Tokens& tokens) {
    content->setContentsMargins(14, 14, 14, 14);
    // The surface is a little more opaque in a dark theme, 0.72 against 0.62, so the panel stands
    // out from what lies behind it.
    return framedBox(content, tokens.surface().withOpacity(tokens.isDark ? 0.72 : 0.62), tokens.border(), 13,
                     "generalPanel");
}

QLabel* rowTitle(const char* text, const Tokens& tokens) {
    return settingsText(QString::fromUtf8(text), false, FontWeight::semibold, 12.5, tokens.text());
}
QLabel* rowCaption(const char* text, const Tokens& tokens) {
    return settingsText(QString::fromUtf8(text), false, FontWeight::regular, 10, tokens.muted(), true);
}

// The layout comes back without a parent; the column takes ownership when build() adds it. The
// other layout helpers here work the same way.
QVBoxLayout* sectionHeader(const Tokens& tokens) {
    auto* header = new QVBoxLayout;
    header->setSpacing(3);
    header->addWidget(settingsText(QStringLiteral("General"), false, FontWeight::semibold, 18, tokens.text()));
    header->addWidget(settingsText(QStringLiteral("Make the launcher feel and behave like yours."), false,
                                   FontWeight::regular, 11, tokens.muted()));
    return header;
}

// The panel's title and hint, with the chosen theme's mode badge on the right.
QHBoxLayout* appearanceTitles(ThemePreference theme, const Tokens& tokens) {
    auto* top = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(settingsText(QStringLiteral("Appearance"), false, FontWeight::semibold, 14, tokens.text()));
    titles->addWidget(
        settingsText(QString::fromUtf8("One click applies a theme. Use \u2190 and \u2192 to move through the reel."),
                     false, FontWeight::regular, 10.5, tokens.muted()));
    top->addLayout(titles);
    // The stretch takes the spare width, which pushes the badge to the right edge.
    top->addStretch();
    auto* badgeRow = new QHBoxLayout;
    badgeRow->setContentsMargins(7, 4, 7, 4);
    auto* badgeText = settingsText(toQString(ThemeStrand::modeBadge(theme)), true, FontWeight::semibold, 8.5,
                                   tokens.accentSoftText());
    // font() gives a const reference, so the letter spacing goes on a copy that is then set back
    // on the label.
    QFont badgeFont = badgeText->font();
    badgeFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    badgeText->setFont(badgeFont);
    badgeText->setObjectName(QStringLiteral("modeBadge"));
    badgeRow->addWidget(badgeText);
    // No border colour is given, so unlike panel() the badge is told apart by its fill.
    auto* badge = framedBox(badgeRow, tokens.accentSoft(), std::nullopt, 8, "modeBadgeBox");
    top->addWidget(badge, 0, Qt::AlignTop);
    return top;
}

// The pickers take plain titles and report an index. The order is kept here, so index i of a
// picker is also index i of the segments it was made from, and the handlers can look the value up
// again.
template <typename Value>
std::vector<QString> titlesOf(const std::vector<Segment<Value>>& segments) {
    std::vector<QString> titles;
    titles.reserve(segments.size());
    for (const auto& segment : segments) titles.push_back(qText(segment.title));
    return titles;
}

}  // namespace

// The context is held by reference and must outlive the section: even the destructor reaches it,
// because dropping the settings during a capture runs the callback set below. The settings exist
// before the first rebuild(), since build() reads them throughout.
GeneralSection::GeneralSection(SettingsContext& context, QWidget* parent)
    : SettingsSection(parent),
      context_(context),
      settings_(std::make_unique<GeneralSettings>(context.state, context.autoStart, context.hotkeyChanged)) {
    setObjectName(QStringLiteral("generalSection"));
    // The context's function is looked up when a capture starts or ends, not when the tab is made,
    // so it may be set later or left empty.
    settings_->setOnCaptureChanged([this](bool capturing) {
        if (context_.summonCaptureChanged) context_.summonCaptureChanged(capturing);
    });
    // The auto start picker and its note both depend on the controller's status, so a reported
    // change redraws the tab.
    settings_->autoStart().setOnChange([this] { rebuild(); });
    // Coming back to the app reads the login item again.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Only the change to active matters. The connection has this section as its context
        // object, so Qt drops it when the section is destroyed.
        if (state == Qt::ApplicationActive) settings_->autoStart().refreshStatus();
    });
    // The first drawing has to start here: in the base class's constructor the virtual build()
    // would not yet reach this class.
    rebuild();
}

// Leaving the tab ends a capture under way without a change; the shell holds its key again.
GeneralSection::~GeneralSection() { settings_.reset(); }

// Without a capture there is nothing to undo, so the tab is left as drawn.
void GeneralSection::windowHidden() {
    if (!settings_->capturingHotkey()) return;
    // An empty key code takes the cancel path: nothing is stored, the 0 for the modifiers is
    // ignored, and the capture ends.
    settings_->storeCapturedHotkey(std::nullopt, 0);
    // Comes after the capture has ended, so the summon panel is drawn with the shortcut button
    // again.
    rebuild();
}

// The login item can change outside the app while the tab is hidden, so its status is read again
// whenever the tab is shown. A change reported by the controller redraws the tab through the
// constructor's callback.
void GeneralSection::showEvent(QShowEvent* event) {
    SettingsSection::showEvent(event);
    settings_->autoStart().refreshStatus();
}

// The tokens are looked up once per drawing and handed down, so the panels of one drawing share
// the same colours.
void GeneralSection::build(QVBoxLayout* column) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);
    column->addLayout(sectionHeader(tokens));
    buildAppearance(column, tokens);
    buildSummonDockAutoStart(column, tokens);
    column->addWidget(restorePanel(tokens));
    column->addWidget(
        settingsText(QString::fromUtf8("Text size: Ctrl++ and Ctrl+\u2212 zoom the whole app; Ctrl+0 resets."), false,
                     FontWeight::regular, 9.5, tokens.faint()));
    // Takes up the spare height, so the panels stay together at the top of a tall window.
    column->addStretch();
}

// The theme is read once and used for the badge, the strand and the description under it, so the
// three agree within a drawing.
void GeneralSection::buildAppearance(QVBoxLayout* column, const Tokens& tokens) {
    const ThemePreference theme = settings_->themeSelection();
    auto* rows = new QVBoxLayout;
    rows->setSpacing(13);
    rows->addLayout(appearanceTitles(theme, tokens));
    // The strand is kept from one drawing to the next, so its reel glides to a new theme
    // and keeps its focus; it draws in the window's tokens by itself.
    // A new UI scale sizes the cards anew.
    if (strand_ && strandScale_ != currentUIScale()) strand_ = nullptr;
    // True on the first drawing, after a scale change, and when the strand was deleted elsewhere,
    // because a QPointer then turns null by itself. If the scale goes from 1.0 to 1.2, the stored
    // 1.0 no longer matches, the pointer is cleared above and a new strand is made here. Otherwise
    // the existing one is told the current theme.
    if (!strand_) {
        // The callback stores the choice and does not call rebuild() itself.
        strand_ = new ThemeStrandView(theme, [this](ThemePreference chosen) { settings_->setThemeSelection(chosen); });
        strandScale_ = currentUIScale();
    } else
        strand_->setSelection(theme);
    rows->addWidget(strand_);
    auto* described = new QHBoxLayout;
    described->setSpacing(8);
    described->addWidget(settingsText(toQString(title(theme)), false, FontWeight::semibold, 13, tokens.text()));
    // The stretch of 1 gives the subtitle the width left over by the theme's name.
    described->addWidget(settingsText(toQString(subtitle(theme)), false, FontWeight::regular, 10.5, tokens.muted()), 1);
    rows->addLayout(described);
    column->addWidget(panel(rows, tokens));
    // Shown once it lies in the section: a strand made just now and shown without a parent
    // would be a window of its own, and take the activation from the settings window.
    strand_->show();
}

void GeneralSection::buildSummonDockAutoStart(QVBoxLayout* column, const Tokens& tokens) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->setAlignment(Qt::AlignTop);
    // The three panels have the same stretch factor, so they share the row's width evenly as far
    // as their contents allow.
    row->addWidget(summonPanel(tokens), 1);
    row->addWidget(dockPanel(tokens), 1);
    row->addWidget(autoStartPanel(tokens), 1);
    column->addLayout(row);
}

// Draws one of three states: neither widget where a global shortcut cannot be set, the capture
// view while a capture runs, or the button with the current shortcut.
QWidget* GeneralSection::summonPanel(const Tokens& tokens) {
    auto* summon = new QVBoxLayout;
    summon->setSpacing(10);
    summon->addWidget(rowTitle("Summon shortcut", tokens));
    summon->addWidget(rowCaption("Press it anywhere to show or hide Stackyard.", tokens));
    // With no function to ask, the key counts as registered, and the panel offers the capture as
    // usual.
    const SummonKeyAvailability availability =
        context_.summonKeyAvailability ? context_.summonKeyAvailability() : SummonKeyAvailability::registered;
    const std::string keyText = settings_->hotkeyText(context_.keyboardLayout);
    // Both pointers are cleared before a branch is chosen, so shortcutButton() and capture() never
    // hand out a widget from the previous drawing, and at most one of them is set.
    capture_ = nullptr;
    shortcutButton_ = nullptr;
    if (!GeneralSettings::offersCapture(availability)) {
        // Nothing to capture: the desktop keeps global shortcuts to itself.
    } else if (settings_->capturingHotkey()) {
        capture_ = new HotkeyCaptureView([this](std::optional<std::uint32_t> keyCode, std::uint32_t modifiers) {
            // Stored before the redraw: by then the capture flag is off and the config holds the
            // new key, so rebuild() draws the button with the right text. An empty key code comes
            // through here too and leaves the old text.
            settings_->storeCapturedHotkey(keyCode, modifiers);
            rebuild();
        });
        summon->addWidget(capture_, 0, Qt::AlignLeft);
    } else {
        shortcutButton_ = makeShortcutButton(keyText, tokens);
        summon->addWidget(shortcutButton_);
    }
    // The note is optional. An unsupported desktop is a plain fact and is drawn muted; other notes
    // use the danger colour.
    if (const auto note = summonKeyNote(availability, keyText)) {
        auto* line = settingsText(
            qText(*note), false, FontWeight::regular, 9,
            availability == SummonKeyAvailability::unsupported ? tokens.muted() : tokens.dangerColor(), true);
        line->setObjectName(QStringLiteral("summonKeyNote"));
        summon->addWidget(line);
    }
    summon->addStretch();
    return panel(summon, tokens);
}

// The current shortcut with "Change": a click starts the capture.
QAbstractButton* GeneralSection::makeShortcutButton(const std::string& keyText, const Tokens& tokens) {
    // The flag has to be set before the redraw, or summonPanel() would draw this button again
    // instead of the capture view.
    auto* button = new SettingsButton(qText(keyText) + QStringLiteral("\tChange"), {}, [this] {
        settings_->beginHotkeyCapture();
        rebuild();
    });
    button->setObjectName(QStringLiteral("shortcutButton"));
    // The label: the shortcut, a flexible space and "Change", on surface2.
    button->setLook({.foreground = tokens.text()});
    // The layout is installed on the button itself, which makes the two labels its children.
    auto* label = new QHBoxLayout(button);
    label->setContentsMargins(11, 0, 11, 0);
    label->setSpacing(7);
    auto* keys = settingsText(qText(keyText), true, FontWeight::semibold, 11, tokens.text());
    keys->setObjectName(QStringLiteral("shortcutText"));
    // The labels cover much of the button. Letting the mouse through means a click on the text
    // still reaches the button.
    keys->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* change = settingsText(QStringLiteral("Change"), false, FontWeight::medium, 10.5, tokens.text());
    change->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->addWidget(keys);
    label->addStretch();
    label->addWidget(change);
    // The labels now show the words, so the button's own text is emptied to keep it from being
    // painted beneath them.
    button->setText(QString());
    button->setLook({.foreground = tokens.text(), .fill = tokens.surface2(), .radius = 8, .fixedSize = QSize(0, 32)});
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(32);
    // The layout's hint covers both labels, the spacing and the two side margins of 11, so a
    // narrow panel cannot squeeze the text. It must be read after the labels are added.
    button->setMinimumWidth(label->sizeHint().width());
    // The button's own text is empty, so a screen reader gets the shortcut and the action from
    // here.
    button->setAccessibleName(qText(keyText) + QStringLiteral(", Change"));
    return button;
}

QWidget* GeneralSection::dockPanel(const Tokens& tokens) {
    auto* dock = new QVBoxLayout;
    dock->setSpacing(10);
    dock->addWidget(rowTitle("Taskbar entry", tokens));
    dock->addWidget(
        rowCaption("Hide keeps Stackyard out of the taskbar and the window switcher. A pinned window always stays "
                   "in the taskbar.",
                   tokens));
    // The picker reports an index, which is turned back into a value through the same list. Hide
    // is index 1, its value is false, and chooseDock(false) follows.
    dockPicker_ =
        new SegmentedPicker(titlesOf(GeneralSettings::dockSegments()), settings_->dockSelection(),
                            [this](std::size_t i) { settings_->chooseDock(GeneralSettings::dockSegments()[i].value); });
    dockPicker_->setAccessibleName(QStringLiteral("Taskbar entry"));
    dock->addWidget(dockPicker_);
    dock->addStretch();
    return panel(dock, tokens);
}

QWidget* GeneralSection::autoStartPanel(const Tokens& tokens) {
    auto* autoStart = new QVBoxLayout;
    autoStart->setSpacing(10);
    autoStart->addWidget(rowTitle("Auto start", tokens));
    autoStart->addWidget(rowCaption("Launch Stackyard when you log in.", tokens));
    // The picker shows On for the status on alone. While approval is still required it stands at
    // Off, and the note below tells why.
    autoStartPicker_ = new SegmentedPicker(
        titlesOf(GeneralSettings::autoStartSegments()), settings_->autoStartSelection(),
        [this](std::size_t i) { settings_->chooseAutoStart(GeneralSettings::autoStartSegments()[i].value); });
    autoStartPicker_->setAccessibleName(QStringLiteral("Auto start"));
    autoStart->addWidget(autoStartPicker_);
    addAutoStartNote(autoStart, tokens);
    autoStart->addStretch();
    return panel(autoStart, tokens);
}

// Under the picker: the approval still to give, or why the login item could not be written.
void GeneralSection::addAutoStartNote(QVBoxLayout* autoStart, const Tokens& tokens) {
    // At most one note is drawn, so the object name shared by the error and unavailable labels
    // stays unique within a drawing.
    const AutoStartNote note = settings_->autoStartNote();
    switch (note.kind) {
        case AutoStartNote::Kind::approvalRequired: {
            auto* approval = new QHBoxLayout;
            approval->setSpacing(7);
            approval->addWidget(settingsText(QStringLiteral("Approval required"), false, FontWeight::medium, 9.5,
                                             tokens.accentSoftText()));
            approval->addStretch();
            // Takes the same path as choosing On in the picker: it asks the controller to enable
            // the start at login again.
            approval->addWidget(new SettingsButton(QStringLiteral("Open Settings"),
                                                   {.weight = FontWeight::semibold,
                                                    .size = 9.5,
                                                    .foreground = tokens.accentSoftText(),
                                                    .insetX = 0,
                                                    .insetY = 0},
                                                   [this] { settings_->chooseAutoStart(true); }));
            autoStart->addLayout(approval);
            break;
        }
        case AutoStartNote::Kind::error: {
            auto* error = settingsText(qText(note.text), false, FontWeight::regular, 9, tokens.dangerColor(), true);
            error->setObjectName(QStringLiteral("autoStartNote"));
            autoStart->addWidget(error);
            break;
        }
        // Muted rather than in the danger colour, because nothing failed: auto start is just not
        // available here.
        case AutoStartNote::Kind::unavailable: {
            auto* unavailable = settingsText(qText(note.text), false, FontWeight::regular, 9, tokens.muted(), true);
            unavailable->setObjectName(QStringLiteral("autoStartNote"));
            autoStart->addWidget(unavailable);
            break;
        }
        case AutoStartNote::Kind::none: break;
    }
}

QWidget* GeneralSection::restorePanel(const Tokens& tokens) {
    auto* restore = new QVBoxLayout;
    restore->setSpacing(9);
    restore->addWidget(rowTitle("Restore on reopen", tokens));
    restore->addWidget(rowCaption("How long an accidental dismiss keeps your place.", tokens));
    // The values are seconds: choosing 2m reports index 3, and chooseRestore(120) saves it.
    restorePicker_ = new SegmentedPicker(
        titlesOf(GeneralSettings::restoreSegments()), settings_->restoreSelection(),
        [this](std::size_t i) { settings_->chooseRestore(GeneralSettings::restoreSegments()[i].value); });
    restorePicker_->setAccessibleName(QStringLiteral("Restore on reopen"));
    restore->addWidget(restorePicker_);
    return panel(restore, tokens);
}

}  // namespace stackyard
