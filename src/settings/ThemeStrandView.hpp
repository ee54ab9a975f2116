#pragma once
// The theme strand: a reel of theme cards, each with a miniature of the launcher in its
// theme's colours, between a previous and a next chevron. A click on a card, a chevron, or
// Left and Right while the reel has the focus choose a theme through `onChoose`; the chosen
// card stands in the middle of the reel.
#include <QAbstractButton>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <vector>

#include "core/ThemePreference.hpp"
#include "settings/ThemeStrand.hpp"

namespace stackyard {

// The launcher in miniature: one panel in the theme's palette, or a light and a dark half for
// the theme that follows the desktop.
void paintThemeMiniature(QPainter& painter, const QRectF& rect, ThemePreference theme);

class ThemeChoiceCard : public QAbstractButton {
    Q_OBJECT
public:
    ThemeChoiceCard(ThemePreference theme, bool selected, QWidget* parent = nullptr);
    ThemePreference theme() const { return theme_; }
    bool selected() const { return selected_; }
    void setSelected(bool selected) {
        selected_ = selected;
        setChecked(selected);
        update();
    }
    // 130 × 94, taller where a large UI scale needs it for the texts.
    static int cardHeight();
    QSize sizeHint() const override { return {130, cardHeight()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemePreference theme_;
    bool selected_;
};

class ThemeStrandView : public QWidget {
    Q_OBJECT
public:
    // `selection`: the stored theme; `focused`: the reel takes the focus once shown.
    ThemeStrandView(ThemePreference selection, std::function<void(ThemePreference)> onChoose, bool focused = false,
                    QWidget* parent = nullptr);

    QAbstractButton* previousButton() const { return previous_; }
    QAbstractButton* nextButton() const { return next_; }
    QWidget* reel() const { return reel_; }
    ThemeChoiceCard* card(ThemePreference theme) const;
    // Scrolls the chosen card to the middle of the reel at once.
    void scrollThemeIntoView();
    // The chosen theme changed (here or elsewhere): the cards follow and, while the strand is
    // shown, the reel glides the new card to the middle (an ease-out of 0.16 s).
    void setSelection(ThemePreference theme);
    ThemePreference selection() const { return selection_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void move(int offset);
    int centredOffset();
    void choose(ThemePreference theme);

    ThemeStrand strand_;
    ThemePreference selection_;
    std::function<void(ThemePreference)> onChoose_;
    bool focusOnShow_;
    bool shownOnce_ = false;
    QAbstractButton* previous_ = nullptr;
    QAbstractButton* next_ = nullptr;
    QScrollArea* reel_ = nullptr;
    std::vector<ThemeChoiceCard*> cards_;
};

}  // namespace stackyard
