#pragma once
// The New Project sheet's create control: a capsule split into a create segment (create and
// open in the opener of the held keys) and a narrow arrow segment that opens the opener menu.
// It computes nothing about openers; the owner hands in the opener, keys and predicates.
#include <QMargins>

#include <functional>
#include <optional>

#include "core/ConnectiveApp.hpp"
#include "core/KeyCombo.hpp"
#include "theme/KitWidget.hpp"

class QPainter;

namespace stackyard {

class SplitCreateButton : public KitWidget {
    Q_OBJECT
public:
    struct Look {
        std::optional<ConnectiveApp> app;
        KeyCombo combo;
        bool canCreate = false;
        bool menuOpen = false;
        bool arrowFocused = false;  // the owner's focus value is `opener`
        bool showsKeyChip = true;
        bool operator==(const Look&) const = default;
    };

    SplitCreateButton(std::function<void()> onCreate, std::function<void()> onToggleMenu, QWidget* parent = nullptr);
    void setLook(Look look);
    const Look& look() const { return look_; }
    bool isAssigned() const;
    // The title shown now: the first candidate that fits the create segment.
    QString shownTitle() const;
    // Whether the key chip is drawn: wanted, and room for it beside the title.
    bool showsChipNow() const;
    QRectF createSegmentRect() const;
    QRectF arrowSegmentRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr double capsuleHeight = 30, arrowWidth = 27;
    // The widget's room for the shadow around its capsule.
    static QMargins shadowRoom();

    // The two segments are separate elements for assistive technology; their default actions
    // act as a click does, without moving the focus.
    enum class Segment { create, arrow };
    QString segmentAccessibleName(Segment segment) const;
    bool segmentEnabled(Segment segment) const;
    QRectF segmentRect(Segment segment) const;
    void pressSegment(Segment segment);

signals:
    // The arrow segment took the focus (click or Tab).
    void arrowFocusTaken();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The left segment: its press or hover shade, the application's icon, the title and the key chip.
    void paintCreateSegment(QPainter& painter, const Tokens& t, bool assigned) const;
    // The right segment: the divider before it, its shade, the chevron and the focus ring.
    void paintArrowSegment(QPainter& painter, const Tokens& t, bool assigned) const;
    double labelWidthWithout(bool withChip) const;
    QString titleFor(double width) const;
    QRectF capsuleRect() const;

    std::function<void()> onCreate_;
    std::function<void()> onToggleMenu_;
    Look look_;
    bool createPressed_ = false;
    bool createHovering_ = false;
    bool arrowHovering_ = false;
};

}  // namespace stackyard
